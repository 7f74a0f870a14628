/*
 * Switches one character between two sets of behaviours and draws the effects of its gun.
 * SetWeaponType is the centre: it hands the body to the aim or the normal skeleton, then narrows
 * the choice to one weapon. OnCreate finds the behaviours and subscribes to the gun's shots; Start
 * then picks the pistol. Every shot event runs through one handler, which draws tracers and shells
 * and casts a ray to see whether a kit enemy was in the way.
 */
#include "characters/PlayerSwapAimNormal.h"

#include "effects/WeaponTracer.h"
#include "platform/bodyparts/KitEnemy.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/kit/CameraShake.h"
#include "platform/kit/KitMath.h"
#include "platform/kit/MuzzleFlash.h"
#include "platform/kit/PopupText.h"
#include "platform/kit/ShellSpawner.h"
#include "platform/kit/TintFlash.h"
#include "platform/physics2d/Physics2D.h"

namespace ms::characters {

namespace {
constexpr int kShotgunPellets = 4;              // beside the shot itself: five tracers a shot
constexpr float kPelletSpread = 20.0f;          // world units around the point shot at
constexpr float kShortestRay = 1e-4f;           // a ray shorter than this has no direction
constexpr Vec3 kPopupAbove{0.0f, 14.0f, 0.0f};  // over the head of a character whose origin is its feet
constexpr Color kPopupColor{1.0f, 0.9f, 0.55f, 1.0f};
constexpr float kPopupFontSize = 30.0f;
constexpr float kPopupSeconds = 0.8f;
}  // namespace

void PlayerSwapAimNormal::Fields(FieldVisitor& v) {
    v.Field("weaponType", weaponType_);
    if (v.IsReading()) return;  // the rest is found on the entity when the behaviour is created
    v.Field("characterAimBase", characterAimBase_);
    v.Field("playerAim", playerAim_);
    v.Field("playerBase", playerBase_);
    v.Field("playerPunch", playerPunch_);
    v.Field("playerSword", playerSword_);
    v.Field("shotsDrawn", shotsDrawn_);
    v.Field("tracersDrawn", tracersDrawn_);
    v.Field("shellsSpawned", shellsSpawned_);
    v.Field("cannotDamage", cannotDamage_);
    v.Field("cannotDamagePopup", cannotDamagePopup_);
}

void PlayerSwapAimNormal::OnCreate() {
    characterAimBase_ = &Require<CharacterAim_Base>();
    playerAim_ = &Require<PlayerAim>();
    playerBase_ = &Require<Player_Base>();
    playerPunch_ = &Require<PlayerPunch>();
    playerSword_ = &Require<PlayerSword>();
    // The melee side starts switched off, so it does not compete with the gun for the body before
    // Start picks a weapon.
    playerBase_->SetEnabled(false);
    playerPunch_->SetEnabled(false);
    playerSword_->SetEnabled(false);
    characterAimBase_->OnShoot.Subscribe(
        *this, [this](CharacterAim_Base* sender, const auto& e) { CharacterAimBase_OnShoot(sender, e); });
}

void PlayerSwapAimNormal::Start() { SetWeaponType(WeaponType::Pistol); }

void PlayerSwapAimNormal::Update() {
    const Input& in = engine().input();
    // Every key pressed this frame is applied in this order, so the last one wins.
    if (in.GetKeyDown(Key::T)) SetWeaponType(WeaponType::Punch);
    if (in.GetKeyDown(Key::Y)) SetWeaponType(WeaponType::Pistol);
    if (in.GetKeyDown(Key::U)) SetWeaponType(WeaponType::Sword);
    if (in.GetKeyDown(Key::I)) SetWeaponType(WeaponType::Shotgun);
    if (in.GetKeyDown(Key::O)) FlashColor({0.0f, 1.0f, 0.0f, 1.0f});
}

void PlayerSwapAimNormal::SetWeaponType(WeaponType weaponType) {
    weaponType_ = weaponType;
    switch (weaponType) {
        case WeaponType::Shotgun:
            EnableAimSkeleton();
            characterAimBase_->SetWeaponType(CharacterAim_Base::WeaponType::Shotgun);
            break;
        case WeaponType::Sword:
            // This switches both melee controllers on, so the one not wanted must be switched off
            // after it, not before. The Punch case relies on the same order.
            EnableNormalSkeleton();
            playerPunch_->SetEnabled(false);
            playerSword_->SetEnabled(true);
            break;
        case WeaponType::Punch:
            EnableNormalSkeleton();
            playerPunch_->SetEnabled(true);
            playerSword_->SetEnabled(false);
            break;
        case WeaponType::Pistol:
        default:
            EnableAimSkeleton();
            characterAimBase_->SetWeaponType(CharacterAim_Base::WeaponType::Pistol);
            break;
    }
}

// The melee side is switched off before the gun side comes on, and the mesh is refreshed last,
// because both skeletons draw into the same body.
void PlayerSwapAimNormal::EnableAimSkeleton() {
    playerBase_->SetEnabled(false);
    // Switching the punch off also ends a strike in progress: its OnDisable returns it to Normal,
    // so it can walk when it is next chosen.
    playerPunch_->SetEnabled(false);
    playerSword_->SetEnabled(false);
    characterAimBase_->SetVObjectEnabled(true);
    characterAimBase_->SetEnabled(true);
    characterAimBase_->RefreshBodySkeletonMesh();
    playerAim_->SetEnabled(true);
}

// The reverse handover: the gun's skeleton stops drawing before Player_Base takes over the mesh.
// Both melee controllers are left on for SetWeaponType to choose from.
void PlayerSwapAimNormal::EnableNormalSkeleton() {
    characterAimBase_->SetVObjectEnabled(false);
    characterAimBase_->SetEnabled(false);
    playerAim_->SetEnabled(false);
    playerBase_->SetEnabled(true);
    playerPunch_->SetEnabled(true);
    playerSword_->SetEnabled(true);
    playerBase_->RefreshBodySkeletonMesh();
}

void PlayerSwapAimNormal::FlashColor(Color color) { Require<kit::TintFlash>().Flash(color); }

void PlayerSwapAimNormal::ConsumeHealthPotion() { FlashColor({0.0f, 1.0f, 0.0f, 1.0f}); }

void PlayerSwapAimNormal::ConsumeManaPotion() { FlashColor({0.0f, 0.0f, 1.0f, 1.0f}); }

void PlayerSwapAimNormal::DrawTracer(Vec3 from, Vec3 to) {
    effects::WeaponTracer::Create(from, to);
    ++tracersDrawn_;
}

// Only the tracers, shells and counters depend on the weapon. A pistol shot adds one tracer and
// one shell; a shotgun shot adds five tracers and three shells but still counts as one shot.
void PlayerSwapAimNormal::CharacterAimBase_OnShoot(CharacterAim_Base*, const CharacterAim_Base::OnShootEventArgs& e) {
    ++shotsDrawn_;
    Engine& engine = this->engine();
    kit::MuzzleFlash::Show(engine, e.gunEndPointPosition, e.shootPosition - e.gunEndPointPosition);
    DrawTracer(e.gunEndPointPosition, e.shootPosition);
    kit::CameraShake::Shake(engine, 0.6f, 0.05f);
    SpawnBulletShellCasing(e.gunEndPointPosition, e.shootPosition);
    if (weaponType_ == WeaponType::Shotgun) {
        // The first shell has already drawn its angle from this same generator, so changing the
        // order of these steps changes the numbers that the pellets get.
        Random& random = engine.random();
        for (int i = 0; i < kShotgunPellets; ++i) {
            // Two statements, so the direction is drawn before the factor with every compiler: the operands
            // of one product are evaluated in no fixed order, and the pellets would differ between builds.
            const Vec3 direction = kit::RandomDirectionXY(random);
            // The factor may be negative, which flips the direction, so a pellet ends at most 20
            // units from the point shot at, on either side.
            const Vec3 spread = direction * random.Range(-kPelletSpread, kPelletSpread);
            DrawTracer(e.gunEndPointPosition, e.shootPosition + spread);
            // The first and third pellets each throw a shell, which with the one above makes
            // three.
            if (i == 0 || i == 2) SpawnBulletShellCasing(e.gunEndPointPosition, e.shootPosition);
        }
    }
    // The gun only tells the kit's enemies that it cannot hurt them.
    Vec2 from = e.gunEndPointPosition.xy();
    Vec2 delta = e.shootPosition.xy() - from;
    float distance = delta.Length();
    // This also keeps the division below from dividing by zero; the shot's effects have been drawn
    // by now. Written as a negation, it turns away a distance that is not a number too.
    if (!(distance > kShortestRay)) return;
    // One ray stands for the whole shot, pellets included. It runs on the XY plane and ends at the
    // point shot at, so an enemy beyond that point is not reported.
    std::optional<RaycastHit2D> hit = engine.Get<Physics2D>().Raycast(from, delta / distance, distance);
    if (hit && hit->entity && hit->entity->GetComponent<KitEnemy>()) {
        // Every such shot is counted and logged, even while the popup of an earlier one still
        // shows.
        ++cannotDamage_;
        engine.log().Write("Cannot Damage!");
        // The player sees it over the enemy's head; one popup at a time, so that held fire does not pile the
        // words up.
        if (!cannotDamagePopup_)
            cannotDamagePopup_ =
                &kit::PopupText::Create(engine, "Cannot Damage!", hit->entity->transform().position() + kPopupAbove,
                                        kPopupColor, kPopupFontSize, kPopupSeconds);
    }
}

// With 100 degrees drawn, a shot to the right (1, 0) sends the shell along about (-0.17, 0.98),
// and a shot to the left (-1, 0) along (0.17, 0.98). Mirroring the sign keeps the shell going up
// and backwards on both sides.
Vec3 PlayerSwapAimNormal::ShellDirection(Vec3 shotDirection, float drawnDegrees) {
    float angle = shotDirection.x < 0.0f ? -drawnDegrees : drawnDegrees;
    return kit::RotateAboutZ(shotDirection, angle);
}

void PlayerSwapAimNormal::SpawnBulletShellCasing(Vec3 gunEndPointPosition, Vec3 shootPosition) {
    Vec3 direction = (shootPosition - gunEndPointPosition).Normalized();
    float behind = weaponType_ == WeaponType::Pistol ? 6.0f : 8.0f;
    // A pistol at (0, 0) firing to the right drops its shell at (-6, 0); the shotgun's starts 8
    // units back.
    Vec3 position = gunEndPointPosition - direction * behind;
    Vec3 shellDirection = ShellDirection(direction, engine().random().Range(95.0f, 130.0f));
    kit::ShellSpawner::Spawn(engine(), position, shellDirection);
    ++shellsSpawned_;
    // The last shell's values are kept for the accessors; after a shotgun shot they are those of
    // the third shell.
    lastShellPosition_ = position;
    lastShellDirection_ = shellDirection;
}

}  // namespace ms::characters
