#include "characters/CharacterTypes.h"

#include "characters/CameraFollow2D.h"
#include "characters/CameraFov.h"
#include "characters/CharacterPositionMovementHandler.h"
#include "characters/ClickMarker.h"
#include "characters/EscortTarget.h"
#include "characters/HealthBarCut.h"
#include "characters/HealthBarCutFallDown.h"
#include "characters/OpenGLNotice.h"
#include "characters/PlatformerRestart.h"
#include "characters/PlayerCharacterController.h"
#include "characters/PlayerPlatformer.h"
#include "characters/PlayerPositionMovement.h"
#include "characters/Player_Base.h"
#include "characters/art/BrawlerArt.h"
#include "characters/art/FirstPersonArt.h"
#include "characters/art/MovesArt.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace ms::characters {

void InstallCharacters(Engine& engine) {
    TypeRegistry& types = engine.types();
    types.Register<HealthBarCut>("HealthBarCut");
    types.Register<HealthBarCutFallDown>("HealthBarCutFallDown");
    types.Register<PlayerCharacterController>("PlayerCharacterController");
    types.Register<CameraFov>("CameraFov");
    types.Register<OpenGLNotice>("OpenGLNotice");
    types.Register<Player_Base>("Player_Base");
    AddBrawlerArt(engine.Get<RenderSystem>().art());
    AddFirstPersonArt(engine.Get<RenderSystem>().art());
    types.Register<CameraFollow2D>("CameraFollow2D");
    types.Register<CharacterPositionMovementHandler>("CharacterPositionMovementHandler");
    types.Register<ClickMarker>("ClickMarker");
    types.Register<PlayerPlatformer>("PlayerPlatformer");
    types.Register<PlatformerRestart>("PlatformerRestart");
    types.Register<PlayerPositionMovement>("PlayerPositionMovement");
    types.Register<EscortTarget>("EscortTarget");
    AddMovesArt(engine.Get<RenderSystem>().art());
}

}  // namespace ms::characters
