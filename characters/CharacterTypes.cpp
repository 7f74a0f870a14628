/*
 * Ties each behaviour class of the characters to a text name in the engine's type registry and
 * adds three sets of art to the render system. One call to InstallCharacters does it all, and it
 * creates no entity itself. The art calls sit between the registrations, next to groups of
 * behaviours, and all three add to the same art store.
 */
#include "characters/CharacterTypes.h"

#include "characters/BrawlerPlayer.h"
#include "characters/CameraFollow2D.h"
#include "characters/CameraFov.h"
#include "characters/CharacterAim_Base.h"
#include "characters/CharacterLookAt_Base.h"
#include "characters/CharacterPositionMovementHandler.h"
#include "characters/ClickMarker.h"
#include "characters/Enemy.h"
#include "characters/EnemyAim.h"
#include "characters/EscortTarget.h"
#include "characters/HealthBarCut.h"
#include "characters/HealthBarCutFallDown.h"
#include "characters/HitCounter.h"
#include "characters/ImpactDamage.h"
#include "characters/OpenGLNotice.h"
#include "characters/PlatformerRestart.h"
#include "characters/PlayerAim.h"
#include "characters/PlayerAim_Base.h"
#include "characters/PlayerCharacterController.h"
#include "characters/PlayerHealthBar.h"
#include "characters/PlayerLookAt.h"
#include "characters/PlayerPlatformer.h"
#include "characters/PlayerPositionMovement.h"
#include "characters/PlayerPunch.h"
#include "characters/PlayerSwapAimNormal.h"
#include "characters/PlayerSword.h"
#include "characters/Player_Base.h"
#include "characters/ShooterGame.h"
#include "characters/ShooterGun.h"
#include "characters/ShooterTracks.h"
#include "characters/ShotSound.h"
#include "characters/StayInArea.h"
#include "characters/art/BrawlerArt.h"
#include "characters/art/FirstPersonArt.h"
#include "characters/art/MovesArt.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace ms::characters {

void InstallCharacters(Engine& engine) {
    // Held by reference, so the registrations below go into the engine's own registry.
    TypeRegistry& types = engine.types();
    // The text is the name scene data uses, and it is independent of the C++ class name. Renaming
    // a class therefore leaves the text as it is, while changing the text breaks scenes that use
    // the old one.
    types.Register<HealthBarCut>("HealthBarCut");
    types.Register<HealthBarCutFallDown>("HealthBarCutFallDown");
    types.Register<PlayerCharacterController>("PlayerCharacterController");
    types.Register<CameraFov>("CameraFov");
    types.Register<OpenGLNotice>("OpenGLNotice");
    types.Register<Player_Base>("Player_Base");
    types.Register<PlayerPunch>("PlayerPunch");
    types.Register<HitCounter>("HitCounter");
    types.Register<PlayerSword>("PlayerSword");
    types.Register<BrawlerPlayer>("BrawlerPlayer");
    types.Register<ImpactDamage>("ImpactDamage");
    types.Register<PlayerSwapAimNormal>("PlayerSwapAimNormal");
    // The art is reached through the engine's RenderSystem, so the engine must be able to supply
    // one when this function runs.
    AddBrawlerArt(engine.Get<RenderSystem>().art());
    types.Register<CharacterAim_Base>("CharacterAim_Base");
    // Enemy requires an EnemyBase on its own entity as soon as it is created, and that type is not
    // registered in this list.
    types.Register<Enemy>("Enemy");
    types.Register<PlayerAim>("PlayerAim");
    types.Register<EnemyAim>("EnemyAim");
    types.Register<PlayerAim_Base>("PlayerAim_Base");
    // Registered under its own name although it serves as a base: it is a complete behaviour, but
    // it plays no animation until a controller calls it.
    types.Register<CharacterLookAt_Base>("CharacterLookAt_Base");
    types.Register<PlayerLookAt>("PlayerLookAt");
    types.Register<PlayerHealthBar>("PlayerHealthBar");
    types.Register<ShooterGun>("ShooterGun");
    types.Register<ShooterGame>("ShooterGame");
    types.Register<ShooterTracks>("ShooterTracks");
    types.Register<ShotSound>("ShotSound");
    AddFirstPersonArt(engine.Get<RenderSystem>().art());
    types.Register<CameraFollow2D>("CameraFollow2D");
    types.Register<CharacterPositionMovementHandler>("CharacterPositionMovementHandler");
    // The marker watches plain transforms, so it depends on none of the movement behaviours
    // registered around it.
    types.Register<ClickMarker>("ClickMarker");
    types.Register<PlayerPlatformer>("PlayerPlatformer");
    types.Register<PlatformerRestart>("PlatformerRestart");
    types.Register<PlayerPositionMovement>("PlayerPositionMovement");
    types.Register<EscortTarget>("EscortTarget");
    AddMovesArt(engine.Get<RenderSystem>().art());
    types.Register<StayInArea>("StayInArea");
}

}  // namespace ms::characters
