/*
 * Fills a bare engine by passing it to one installer after another. The program calls this once,
 * before it looks up the bot, plays an input script or loads a scene, since those build on what is
 * installed here.
 */
#include "app/Modules.h"

#include "characters/CharacterTypes.h"
#include "effects/EffectsModule.h"
#include "inventory/InventoryModule.h"
#include "match/MatchTypes.h"
#include "platform/ads/Ads.h"
#include "platform/animator/AnimatorModule.h"
#include "platform/audio/AudioModule.h"
#include "platform/bodyparts/BodyPartsModule.h"
#include "platform/core/Engine.h"
#include "platform/input/SdlInputSource.h"
#include "platform/joystick/JoystickModule.h"
#include "platform/kit/KitModule.h"
#include "platform/net/NetModule.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics3d/Physics3D.h"
#include "platform/render/RenderModule.h"
#include "platform/skeletal/SkeletalModule.h"
#include "platform/ui/UiModule.h"
#include "ui/UiGameModule.h"

namespace ms {

void InstallModules(Engine& engine) {
    // Each module adds one line here, in the order its subsystem takes part in the frame.
    if (!engine.config().headless) engine.AddSubsystem<SdlInputSource>();
    // Moving one of these calls changes the turn its subsystem takes in every frame, not just the
    // startup order.
    InstallPhysics2D(engine);
    InstallPhysics3D(engine);
    InstallRender(engine);
    InstallSkeletal(engine);
    InstallAnimator(engine);
    InstallBodyParts(engine);
    InstallAudio(engine);
    InstallNet(engine);
    InstallUi(engine);
    InstallKit(engine);
    InstallJoystick(engine);
    InstallAds(engine);
    // The game's own modules start here, behind the platform's.
    match::InstallMatch(engine);
    InstallUiGame(engine);
    characters::InstallCharacters(engine);
    effects::InstallEffects(engine);
    inventory::InstallInventory(engine);
}

}  // namespace ms
