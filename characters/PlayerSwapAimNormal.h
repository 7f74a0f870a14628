#pragma once
// One player that fights two ways: an aimed gun (pistol or shotgun, CharacterAim_Base driven by PlayerAim)
// or close combat (punch or sword, Player_Base driven by PlayerPunch or PlayerSword). T, Y, U and I pick
// punch, pistol, sword and shotgun; the two skeletons draw into the same "Body" mesh, handed over on each
// switch. It draws every shot of the gun (flash, tracers, shake, shells, four extra shotgun pellets), logs
// "Cannot Damage!" when a shot meets a kit enemy (and shows the words over it), and O flashes the character
// green.

#include "characters/CharacterAim_Base.h"
#include "characters/PlayerAim.h"
#include "characters/PlayerPunch.h"
#include "characters/PlayerSword.h"
#include "characters/Player_Base.h"
#include "platform/core/Behaviour.h"
#include "platform/core/FieldVisitor.h"

namespace ms::characters {

class PlayerSwapAimNormal final : public Behaviour {
public:
    /// Its own numbering, not CharacterAim_Base's.
    enum class WeaponType : int { Pistol = 0, Shotgun = 1, Sword = 2, Punch = 3 };

    void SetWeaponType(WeaponType weaponType);
    WeaponType weaponType() const { return weaponType_; }
    /// Hands the character to the aimed gun: CharacterAim_Base and PlayerAim on, the melee behaviours off.
    void EnableAimSkeleton();
    /// Hands the character to close combat: Player_Base and both melee controllers on, the gun off.
    void EnableNormalSkeleton();
    /// Tints the character with `color` through the entity's TintFlash; the tint then fades.
    void FlashColor(Color color);
    void ConsumeHealthPotion();
    void ConsumeManaPotion();
    /// One shell casing behind the muzzle, thrown up and backwards from the shot's direction.
    void SpawnBulletShellCasing(Vec3 gunEndPointPosition, Vec3 shootPosition);
    /// The direction a shell flies for a shot along `shotDirection` at the drawn angle (95 to 130 degrees):
    /// counter-clockwise from the shot for shots to the right (x >= 0), clockwise for shots to the left.
    static Vec3 ShellDirection(Vec3 shotDirection, float drawnDegrees);

    int shotsDrawn() const { return shotsDrawn_; }
    int tracersDrawn() const { return tracersDrawn_; }
    int shellsSpawned() const { return shellsSpawned_; }
    Vec3 lastShellPosition() const { return lastShellPosition_; }
    Vec3 lastShellDirection() const { return lastShellDirection_; }

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Start() override;
    void Update() override;

private:
    void CharacterAimBase_OnShoot(CharacterAim_Base* sender, const CharacterAim_Base::OnShootEventArgs& e);
    void DrawTracer(Vec3 from, Vec3 to);

    Ref<CharacterAim_Base> characterAimBase_;
    Ref<PlayerAim> playerAim_;
    Ref<Player_Base> playerBase_;
    Ref<PlayerPunch> playerPunch_;
    Ref<PlayerSword> playerSword_;
    WeaponType weaponType_ = WeaponType::Pistol;
    int shotsDrawn_ = 0;
    int tracersDrawn_ = 0;
    int shellsSpawned_ = 0;
    int cannotDamage_ = 0;
    Ref<Entity> cannotDamagePopup_;  ///< the words over the last kit enemy shot, while they show
    Vec3 lastShellPosition_;
    Vec3 lastShellDirection_;
};

}  // namespace ms::characters
