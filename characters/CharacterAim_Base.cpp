/*
 * Builds one character's kit object in OnCreate, then lets outside calls aim, shoot and walk it.
 * Calls that need the kit go through Object(), which throws when there is no live one, while
 * DestroySelf, OnDestroy and Fields accept its absence. A shot turns the aim, starts the weapon,
 * counts itself and raises OnShoot; canShoot returns to true later, through the completion
 * callback. ShotEndPoint stands apart and works only from its arguments and the engine's 2D
 * physics.
 */
#include "characters/CharacterAim_Base.h"

#include "characters/KitCharacter.h"
#include "characters/ShotReach.h"
#include "platform/bodyparts/BasicUnit.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/MeshFilter.h"

namespace ms::characters {

namespace {
// AnimationsOf fills these by position, so the member order must match its return lists. The
// pointers refer to string literals and stay valid for the whole run.
struct WeaponAnimations {
    const char* aimRight;
    const char* aimLeft;
    const char* shootRight;
    const char* shootLeft;
};

WeaponAnimations AnimationsOf(CharacterAim_Base::WeaponType type) {
    switch (type) {
        case CharacterAim_Base::WeaponType::Pistol:
            return {"Aim_PistolRight", "Aim_PistolLeft", "Aim_PistolShootRight", "Aim_PistolShootLeft"};
        case CharacterAim_Base::WeaponType::Shotgun:
            return {"Aim_ShotgunRight", "Aim_ShotgunLeft", "Aim_ShotgunShootRight", "Aim_ShotgunShootLeft"};
        default:
            return {"dMarine_AimWeaponRight", "dMarine_AimWeaponLeft", "dMarine_ShootWeaponRight",
                    "dMarine_ShootWeaponLeft"};
    }
}

// Below this a ray has no direction to speak of (Box2D asserts on a degenerate segment): the shot ends at
// its target.
constexpr float kShortestRay = 1e-4f;
}  // namespace

std::shared_ptr<KitObject> CharacterAim_Base::CreateBasicUnit(Transform& unitTransform, Vec3 /*spawnPosition*/,
                                                              float /*walkerSpeed*/,
                                                              std::shared_ptr<Material> materialSpriteSheet,
                                                              Component* owner) {
    return ms::CreateBasicUnit(unitTransform, std::move(materialSpriteSheet), owner);
}

Vec3 CharacterAim_Base::ShotEndPoint(Engine& engine, Vec3 muzzle, Vec3 target, const Entity* shooter) {
    // Rays pass over a collider they start in: a muzzle held into a wall or a body hits it where it is.
    if (ShotStartsIn(engine, shooter, muzzle)) return Vec3{muzzle.x, muzzle.y, 0.0f} + (target - muzzle).Normalized();
    Vec2 from = muzzle.xy();
    Vec2 delta = target.xy() - from;
    float distance = delta.Length();
    // Written as a negation so that a NaN distance also leaves here, before the division and the
    // ray.
    if (!(distance > kShortestRay)) return target;
    Vec2 dir = delta / distance;
    std::optional<RaycastHit2D> hit = engine.Get<Physics2D>().Raycast(from, dir, distance);
    if (!hit) return target;
    Vec3 shotDir = (target - muzzle).Normalized();
    // With the muzzle at (0, 0), the target at (10, 0) and a wall at x = 4, the shot ends at (5,
    // 0). A wall at x = 9.5 gives 10.5, past the target.
    return Vec3{hit->point.x, hit->point.y, 0.0f} + shotDir;
}

void CharacterAim_Base::OnCreate() {
    // Has to come first: unitSkeleton is null until the kit object is built, and the part lookups
    // below go through it.
    BuildKitObject(*this);
    canShoot = true;
    muzzlePart_ = unitSkeleton->BodyPart("MuzzleFlash");
    upperParts_[0] = unitSkeleton->BodyPart("Body");
    upperParts_[1] = unitSkeleton->BodyPart("Head");
    WeaponAnimations pistol = AnimationsOf(WeaponType::Pistol);
    // Kept in step with the animations attached on the next line, since weaponType() and Fields
    // report this value.
    weaponType_ = WeaponType::Pistol;
    AttachCompositeWeapon(*this, pistol.aimRight, pistol.aimLeft, pistol.shootRight, pistol.shootLeft);
    AttachCompositeWalkers(*this);
}

void CharacterAim_Base::OnDestroy() {
    // The entity going without DestroySelf (a scene unload, a plain destroy) must not leave the kit
    // updating a unit whose body is gone.
    if (vObject) vObject->Destroy();
}

KitObject& CharacterAim_Base::Object() const { return LiveKitObject(*this, "CharacterAim_Base"); }

Vec3 CharacterAim_Base::GetPosition() const { return transform().position(); }

void CharacterAim_Base::SetWeaponType(WeaponType weaponType) {
    // Called only for its check: it throws before weaponType_ changes or the kit pointers below
    // are used.
    Object();
    WeaponAnimations names = AnimationsOf(weaponType);
    weaponType_ = weaponType;
    unitSkeletonCompositeWeapon->SetAnimations(
        unitAnimation->GetAnim(names.aimRight), unitAnimation->GetAnim(names.aimLeft),
        unitAnimation->GetAnim(names.shootRight), unitAnimation->GetAnim(names.shootLeft));
}

void CharacterAim_Base::SetVObjectEnabled(bool isEnabled) { Object().SetEnabled(isEnabled); }

void CharacterAim_Base::RefreshBodySkeletonMesh() { RefreshBodyMesh(*this, Object()); }

void CharacterAim_Base::DestroySelf() {
    // vObject stays set afterwards, so OnDestroy calls Destroy on the same object again; Destroy
    // has to accept a second call.
    if (vObject) vObject->Destroy();
}

UnitAnimation& CharacterAim_Base::GetUnitAnimation() const {
    Object();
    return *unitAnimation;
}

void CharacterAim_Base::SetAimTarget(Vec3 targetPosition) { AimAt(*this, Object(), targetPosition); }

void CharacterAim_Base::ShootTarget(Vec3 targetPosition, std::function<void()> onShootComplete) {
    // Aims first, so the shot starts from the new direction. It also throws when there is no live
    // kit object, before the shot is started or counted.
    SetAimTarget(targetPosition);
    // The completion callback may run after this behaviour is gone, so it holds a Ref and checks
    // it instead of capturing this.
    Ref<CharacterAim_Base> self(this);
    OnShootEventArgs shot = StartShot(*this, muzzlePart_, upperParts_, targetPosition,
                                      [self, onShootComplete = std::move(onShootComplete)] {
                                          // Set before the caller's callback runs, so that
                                          // callback already sees canShoot as true and can fire
                                          // the next shot. The callback runs even if the behaviour
                                          // no longer exists, so whatever it captures must allow
                                          // for that.
                                          if (CharacterAim_Base* me = self.Get()) me->canShoot = true;
                                          if (onShootComplete) onShootComplete();
                                      });
    ++shotsFired_;
    if (OnShoot.HandlerCount() > 0) OnShoot.Raise(this, shot);
}

void CharacterAim_Base::PlayMoveAnim(Vec3 moveDir) {
    Object();
    // Stored as given: a zero vector would replace the facing that PlayIdleAnim passes on, so a
    // character that stops should get PlayIdleAnim rather than a zero move.
    lastMoveDir = moveDir;
    WalkFeetAndBody(*this, true, moveDir);
}

void CharacterAim_Base::PlayIdleAnim() {
    Object();
    WalkFeetAndBody(*this, false, lastMoveDir);
}

void CharacterAim_Base::Fields(FieldVisitor& v) {
    // Output only. Most values below are local copies of live kit state, so reading into them
    // would restore nothing.
    if (v.IsReading()) return;
    int onShoot = static_cast<int>(OnShoot.HandlerCount());
    v.Field("OnShoot", onShoot);
    // After DestroySelf the pointer is still set but the object is destroyed, so alive and enabled
    // both come out false. Unlike the groups below, this one is offered even when the pointer is
    // null.
    bool alive = vObject && !vObject->IsDestroyed();
    bool enabled = alive && vObject->IsEnabled();
    if (v.BeginObject("vObject")) {
        v.Field("alive", alive);
        v.Field("enabled", enabled);
        v.EndObject();
    }
    if (unitSkeleton && v.BeginObject("unitSkeleton")) {
        std::string body, feet;
        // upperParts_[0] is the "Body" part looked up in OnCreate. A part without an animation
        // leaves its name empty.
        if (const SingleAnimation* a = unitSkeleton->BodyPartAnimation(upperParts_[0])) body = a->name;
        // The left foot alone is reported for the feet.
        if (const SingleAnimation* a = unitSkeleton->BodyPartAnimation(unitSkeleton->BodyPart("FootL"))) feet = a->name;
        v.Field("bodyAnimation", body);
        v.Field("feetAnimation", feet);
        v.EndObject();
    }
    if (unitAnimation && v.BeginObject("unitAnimation")) {
        std::string type(unitAnimation->GetActiveAnimTypeName());
        v.Field("activeAnimType", type);
        v.EndObject();
    }
    if (unitSkeletonCompositeWeapon && v.BeginObject("unitSkeletonCompositeWeapon")) {
        bool active = unitSkeletonCompositeWeapon->IsActive();
        bool shooting = unitSkeletonCompositeWeapon->IsShooting();
        bool right = unitSkeletonCompositeWeapon->IsAimingRight();
        float angle = unitSkeletonCompositeWeapon->aimAngle();
        v.Field("weaponType", weaponType_);
        v.Field("active", active);
        v.Field("shooting", shooting);
        v.Field("aimingRight", right);
        v.Field("aimAngle", angle);
        v.EndObject();
    }
    VisitWalkersAndLink(v, *this);
    v.Field("canShoot", canShoot);
    v.Field("aimDir", aimDir);
    v.Field("lastMoveDir", lastMoveDir);
    v.Field("shotsFired", shotsFired_);
}

}  // namespace ms::characters
