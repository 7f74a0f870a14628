/*
 * Builds a unit with a composite weapon, then each frame picks one target point and derives both
 * the facing of the body and the aim of the weapon from it. OnCreate has to run first, since it
 * makes the unit and the weapon that Update drives. The shooting_ flag links the frames: it is set
 * when a shot starts and cleared by the callback given to Shoot, and meanwhile the upper body is
 * left to its attack animation.
 */
#include "platform/bodyparts/WeaponShowcase.h"

#include <cmath>

#include "platform/bodyparts/BasicUnit.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace ms {

namespace {
struct WeaponNames {
    const char* aimRight;
    const char* aimLeft;
    const char* shootRight;
    const char* shootLeft;
};
// Any name other than "Pistol" or "Shotgun", "Rifle" included, gets the dMarine set.
WeaponNames NamesOf(const std::string& weapon) {
    if (weapon == "Pistol") return {"Aim_PistolRight", "Aim_PistolLeft", "Aim_PistolShootRight", "Aim_PistolShootLeft"};
    if (weapon == "Shotgun")
        return {"Aim_ShotgunRight", "Aim_ShotgunLeft", "Aim_ShotgunShootRight", "Aim_ShotgunShootLeft"};
    return {"dMarine_AimWeaponRight", "dMarine_AimWeaponLeft", "dMarine_ShootWeaponRight", "dMarine_ShootWeaponLeft"};
}
}  // namespace

void WeaponShowcase::Fields(FieldVisitor& v) {
    v.Field("weapon", weapon);
    v.Field("shootInterval", shootInterval);
    v.Field("orbitRadius", orbitRadius);
    v.Field("orbitSpeed", orbitSpeed);
    v.Field("startAngle", startAngle);
    v.Field("mouseRange", mouseRange);
    // Output only: both values go through local copies, so reading them could not change the
    // weapon, which is also null until OnCreate.
    if (!v.IsReading() && weapon_) {
        bool right = weapon_->IsAimingRight();
        v.Field("aimingRight", right);
        float angle = weapon_->aimAngle();
        v.Field("aimAngle", angle);
    }
}

void WeaponShowcase::OnCreate() {
    object_ = CreateBasicUnit(transform(), nullptr, this);
    UnitAnimation& animation = object_->Require<UnitAnimation>();
    animation.PlayAnimType(animation.GetAnimType("dMarine_Idle"), Direction8::Down);
    WeaponNames n = NamesOf(weapon);
    weapon_ = std::make_shared<CompositeWeapon>(object_->Require<UnitSkeleton>(), animation.GetAnim(n.aimRight),
                                                animation.GetAnim(n.aimLeft), animation.GetAnim(n.shootRight),
                                                animation.GetAnim(n.shootLeft));
    object_->AddRelatedObject(weapon_);
    weapon_->Activate();
    angle_ = startAngle;
    // Half an interval to the first shot: with 0.9 it comes after about 0.45 s, the later ones 0.9
    // s apart.
    timer_ = shootInterval * 0.5f;
}

void WeaponShowcase::Update() {
    if (!object_) return;
    float dt = engine().time().deltaTime();
    angle_ += orbitSpeed * dt;
    Vec3 position = transform().position();
    Vec3 centre = position + Vec3{0.0f, 4.8f, 0.0f};  // the weapon's pivot
    // At angle 90 and radius 25 the target is 25 units straight above the pivot, so the unit faces
    // Up.
    Vec3 target = centre + Vec3{std::cos(angle_ * kDegToRad), std::sin(angle_ * kDegToRad), 0.0f} * orbitRadius;
    if (Camera* camera = Camera::Main(engine())) {
        Vec2 mouse = engine().input().mousePosition();
        Vec3 world = camera->ScreenToWorldPoint({mouse.x, mouse.y, -camera->transform().position().z});
        world.z = 0.0f;
        if (Distance(world, centre) < mouseRange) target = world;
    }
    UnitSkeleton& skeleton = object_->Require<UnitSkeleton>();
    UnitAnimation& animation = object_->Require<UnitAnimation>();
    Direction8 facing = DirectionOf((target - centre).xy());
    const int upper[] = {skeleton.BodyPart("Body"), skeleton.BodyPart("Head")};
    const int feet[] = {skeleton.BodyPart("FootL"), skeleton.BodyPart("FootR")};
    const AnimationType& idle = animation.GetAnimType("dMarine_Idle");
    skeleton.ReplaceBodyPartAnimation(feet, idle.Get(facing));
    // The feet turn every frame, but the upper body must wait: setting idle here during a shot
    // would replace the attack animation started below.
    if (!shooting_) skeleton.ReplaceBodyPartAnimation(upper, idle.Get(facing));
    weapon_->SetAimTarget(target);
    timer_ -= dt;
    if (timer_ > 0.0f) return;
    // Set afresh rather than added to, so the overrun of a long frame is dropped and shots do not
    // bunch up.
    timer_ = shootInterval;
    shooting_ = true;
    skeleton.RestartBodyPartAnimation(upper, animation.GetAnimType("dMarine_Attack").Get(facing));
    weapon_->Shoot(target, [this] { shooting_ = false; });
}

void WeaponShowcase::OnDestroy() {
    if (object_) object_->Destroy();
}

}  // namespace ms
