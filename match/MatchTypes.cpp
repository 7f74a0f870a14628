/*
 * Hooks the match into the engine through one call, InstallMatch. Behaviour types are registered
 * first under string names, then the art goes to the render system and the stored sound switches
 * are applied. After that come the methods that buttons can call, registered by type and name, and
 * the autoplay bot joins last as a subsystem. A new behaviour or button method needs its own line
 * in the matching list before it can be found by name.
 */
#include "match/MatchTypes.h"

#include "match/AdShower.h"
#include "match/AimStyleScript.h"
#include "match/AttractMode.h"
#include "match/AutoDestroy.h"
#include "match/AutoPlayer.h"
#include "match/BigGun.h"
#include "match/Bullet.h"
#include "match/BulletLook.h"
#include "match/ChangeAim.h"
#include "match/DemoBadge.h"
#include "match/DisplayScore.h"
#include "match/EnemyMove.h"
#include "match/EnemyStartGame.h"
#include "match/ExplosionManager.h"
#include "match/ExplosionScript.h"
#include "match/GameEnder.h"
#include "match/GameMusicPlayer.h"
#include "match/GameStart.h"
#include "match/GunModeDisplay.h"
#include "match/HighScoreLabel.h"
#include "match/JoyStickLoadStyle.h"
#include "match/MegaGunItem.h"
#include "match/MotherShip.h"
#include "match/Move.h"
#include "match/PauseMenu.h"
#include "match/Platform.h"
#include "match/PlayerAimWeapon.h"
#include "match/PlayerInitialMove.h"
#include "match/QuitConfirm.h"
#include "match/Reset.h"
#include "match/ResultSummary.h"
#include "match/SandboxPicker.h"
#include "match/SandboxReturn.h"
#include "match/ScoreManager.h"
#include "match/ShipLifeDisplay.h"
#include "match/ShootingScript.h"
#include "match/SkyBoxChanger.h"
#include "match/SoundSettings.h"
#include "match/Spawner.h"
#include "match/SpreaderItem.h"
#include "match/StartMenu.h"
#include "match/art/MatchArt.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/ActionRegistry.h"
#include "platform/ui/UiModule.h"

namespace ms::match {

void InstallMatch(Engine& engine) {
    TypeRegistry& types = engine.types();
    // Each string is the key that scene data uses, and here it equals the class name. The compiler
    // does not check the match, so renaming a class must leave its string alone unless the scene
    // data changes with it. AutoPlayer is not in this list because it is added below as a
    // subsystem.
    types.Register<AdShower>("AdShower");
    types.Register<AimStyleScript>("AimStyleScript");
    types.Register<AttractMode>("AttractMode");
    types.Register<AutoDestroy>("AutoDestroy");
    // BigGun, MegaGunItem and SpreaderItem are registered, but their base GunPickup is not: its
    // mode() is pure virtual, so no object of that type can be created.
    types.Register<BigGun>("BigGun");
    types.Register<Bullet>("Bullet");
    types.Register<BulletLook>("BulletLook");
    types.Register<ChangeAim>("ChangeAim");
    types.Register<DemoBadge>("DemoBadge");
    types.Register<DisplayScore>("DisplayScore");
    types.Register<EnemyMove>("EnemyMove");
    types.Register<EnemyStartGame>("EnemyStartGame");
    types.Register<ExplosionManager>("ExplosionManager");
    types.Register<ExplosionScript>("ExplosionScript");
    types.Register<GameEnder>("GameEnder");
    types.Register<GameMusicPlayer>("GameMusicPlayer");
    types.Register<GameStart>("GameStart");
    types.Register<GunModeDisplay>("GunModeDisplay");
    types.Register<HighScoreLabel>("HighScoreLabel");
    types.Register<JoyStickLoadStyle>("JoyStickLoadStyle");
    types.Register<MegaGunItem>("MegaGunItem");
    types.Register<MotherShip>("MotherShip");
    types.Register<Move>("Move");
    types.Register<PauseMenu>("PauseMenu");
    types.Register<Platform>("Platform");
    types.Register<PlayerAimWeapon>("PlayerAimWeapon");
    types.Register<PlayerInitialMove>("PlayerInitialMove");
    types.Register<QuitConfirm>("QuitConfirm");
    types.Register<Reset>("Reset");
    types.Register<ResultSummary>("ResultSummary");
    types.Register<SandboxPicker>("SandboxPicker");
    types.Register<SandboxReturn>("SandboxReturn");
    types.Register<ScoreManager>("ScoreManager");
    types.Register<ShipLifeDisplay>("ShipLifeDisplay");
    types.Register<ShootingScript>("ShootingScript");
    types.Register<SkyBoxChanger>("SkyBoxChanger");
    types.Register<SoundSettings>("SoundSettings");
    types.Register<Spawner>("Spawner");
    types.Register<SpreaderItem>("SpreaderItem");
    types.Register<StartMenu>("StartMenu");

    // The art is added to the render system's own collection, so that subsystem must be reachable
    // through the engine when InstallMatch is called.
    RegisterMatchArt(engine.Get<RenderSystem>().art());
    // The player's music and sound switches hold from the first scene on, whichever it is.
    SoundSettings::Apply(engine);

    // What the match's buttons call.
    ActionRegistry& actions = Actions(engine);
    // An action is registered by its type together with its name, so a name may recur: Click
    // exists for both ChangeAim and Reset, and ToMenu for both ResultSummary and PauseMenu. Jump
    // applies no force itself; it leaves a request that Move acts on in a physics step.
    actions.Register<Move>("Jump", &Move::Jump);
    actions.Register<ShootingScript>("Action", &ShootingScript::Action);
    actions.Register<ShootingScript>("MegaGunDown", &ShootingScript::MegaGunDown);
    actions.Register<ShootingScript>("MegaGunUp", &ShootingScript::MegaGunUp);
    actions.Register<AimStyleScript>("SetFreeAim", &AimStyleScript::SetFreeAim);
    actions.Register<AimStyleScript>("SetFixedAim", &AimStyleScript::SetFixedAim);
    actions.Register<ChangeAim>("Click", &ChangeAim::Click);
    actions.Register<Reset>("Click", &Reset::Click);
    actions.Register<ResultSummary>("ToMenu", &ResultSummary::ToMenu);
    actions.Register<StartMenu>("ButtonClick", &StartMenu::ButtonClick);
    actions.Register<SandboxPicker>("Open", &SandboxPicker::Open);
    actions.Register<SandboxPicker>("Close", &SandboxPicker::Close);
    // Pause and Resume both test the paused state first, so a second click on either does nothing.
    // Restart and ToMenu set the time scale back to 1 before they load their scene.
    actions.Register<PauseMenu>("Pause", &PauseMenu::Pause);
    actions.Register<PauseMenu>("Resume", &PauseMenu::Resume);
    actions.Register<PauseMenu>("Restart", &PauseMenu::Restart);
    actions.Register<PauseMenu>("ToMenu", &PauseMenu::ToMenu);
    actions.Register<SoundSettings>("ToggleMusic", &SoundSettings::ToggleMusic);
    actions.Register<SoundSettings>("ToggleSound", &SoundSettings::ToggleSound);
    actions.Register<QuitConfirm>("Ask", &QuitConfirm::Ask);
    actions.Register<QuitConfirm>("Quit", &QuitConfirm::Quit);
    actions.Register<QuitConfirm>("Stay", &QuitConfirm::Stay);

    // The bot that plays the marine (--autoplay, and the start menu's attract mode). Added last, so that
    // it reads the frame's input after the platform's own sources and the UI.
    engine.AddSubsystem<AutoPlayer>();
}

}  // namespace ms::match
