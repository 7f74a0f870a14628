#include "characters/PlayerAim_Base.h"

#include "characters/CharacterAim_Base.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"

namespace ms::characters {

std::shared_ptr<KitObject> PlayerAim_Base::CreateBasicUnit(Transform& unitTransform, Vec3 spawnPosition,
                                                           float walkerSpeed,
                                                           std::shared_ptr<Material> materialSpriteSheet,
                                                           Component* owner) {
    return CharacterAim_Base::CreateBasicUnit(unitTransform, spawnPosition, walkerSpeed, std::move(materialSpriteSheet),
                                              owner);
}

void PlayerAim_Base::Start() {
    vObject = CreateBasicUnit(transform(), transform().position(), 0.0f, nullptr, this);
    unitAnimation = &vObject->Require<UnitAnimation>();
    unitSkeleton = &vObject->Require<UnitSkeleton>();
    objectTransform = &vObject->Require<TransformLink>();
    canShoot = true;
    muzzlePart_ = unitSkeleton->BodyPart("MuzzleFlash");
    upperParts_[0] = unitSkeleton->BodyPart("Body");
    upperParts_[1] = unitSkeleton->BodyPart("Head");
    unitSkeletonCompositeWeapon = std::make_shared<CompositeWeapon>(
        *unitSkeleton, unitAnimation->GetAnim("Aim_PistolRight"), unitAnimation->GetAnim("Aim_PistolLeft"),
        unitAnimation->GetAnim("Aim_PistolShootRight"), unitAnimation->GetAnim("Aim_PistolShootLeft"));
    vObject->AddRelatedObject(unitSkeletonCompositeWeapon);
    unitSkeletonCompositeWeapon->Activate();
    unitSkeletonCompositeWalker_BodyHead = std::make_shared<CompositeWalker>(
        vObject.get(), *unitSkeleton, "dMarine_Walk", "dMarine_Idle", std::vector<std::string>{"Body", "Head"});
    vObject->AddRelatedObject(unitSkeletonCompositeWalker_BodyHead);
    unitSkeletonCompositeWalker_Feet = std::make_shared<CompositeWalker>(
        vObject.get(), *unitSkeleton, "dMarine_Walk", "dMarine_Idle", std::vector<std::string>{"FootL", "FootR"});
    vObject->AddRelatedObject(unitSkeletonCompositeWalker_Feet);
}

void PlayerAim_Base::OnDestroy() {
    if (vObject) vObject->Destroy();
}

KitObject& PlayerAim_Base::Object() const {
    if (!vObject || vObject->IsDestroyed())
        throw MissingReference("PlayerAim_Base on " + entity().Path() +
                               " has no kit object (set up before its first frame)");
    return *vObject;
}

Vec3 PlayerAim_Base::GetPosition() const { return transform().position(); }

void PlayerAim_Base::DestroySelf() {
    if (vObject) vObject->Destroy();
}

UnitAnimation& PlayerAim_Base::GetUnitAnimation() const {
    Object();
    return *unitAnimation;
}

void PlayerAim_Base::SetAimTarget(Vec3 targetPosition) {
    KitObject& object = Object();
    aimDir = (targetPosition - object.GetPosition()).Normalized();
    unitSkeletonCompositeWeapon->SetAimTarget(targetPosition);
}

void PlayerAim_Base::ShootTarget(Vec3 targetPosition) {
    SetAimTarget(targetPosition);
    Vec3 muzzle = unitSkeleton->BodyPartWorldPosition(muzzlePart_);
    Vec3 end = CharacterAim_Base::ShotEndPoint(engine(), muzzle, targetPosition, &entity());
    canShoot = false;
    const AnimationType& attack = unitAnimation->GetAnimType("dMarine_Attack");
    unitSkeleton->RestartBodyPartAnimation(upperParts_, attack.Get(DirectionOf(aimDir.xy())));
    Ref<PlayerAim_Base> self(this);
    unitSkeletonCompositeWeapon->Shoot(end, [self] {
        if (PlayerAim_Base* me = self.Get()) me->canShoot = true;
    });
    Vec3 gunEnd = unitSkeleton->BodyPartWorldPosition(muzzlePart_);
    if (OnShoot.HandlerCount() > 0) OnShoot.Raise(this, OnShootEventArgs{gunEnd, end});
}

void PlayerAim_Base::PlayMoveAnim(Vec3 moveDir) {
    Object();
    lastMoveDir = moveDir;
    unitSkeletonCompositeWalker_Feet->UpdateBodyParts(true, moveDir);
    if (canShoot) unitSkeletonCompositeWalker_BodyHead->UpdateBodyParts(true, aimDir);
}

void PlayerAim_Base::PlayIdleAnim() {
    Object();
    unitSkeletonCompositeWalker_Feet->UpdateBodyParts(false, lastMoveDir);
    if (canShoot) unitSkeletonCompositeWalker_BodyHead->UpdateBodyParts(false, aimDir);
}

void PlayerAim_Base::Fields(FieldVisitor& v) {
    if (v.IsReading()) return;
    int onShoot = static_cast<int>(OnShoot.HandlerCount());
    v.Field("OnShoot", onShoot);
    bool alive = vObject && !vObject->IsDestroyed();
    v.Field("vObject", alive);
    if (unitSkeleton && v.BeginObject("unitSkeleton")) {
        std::string body;
        if (const SingleAnimation* a = unitSkeleton->BodyPartAnimation(upperParts_[0])) body = a->name;
        v.Field("bodyAnimation", body);
        v.EndObject();
    }
    if (unitAnimation) {
        std::string type(unitAnimation->GetActiveAnimTypeName());
        v.Field("unitAnimation", type);
    }
    if (unitSkeletonCompositeWeapon) {
        bool shooting = unitSkeletonCompositeWeapon->IsShooting();
        v.Field("unitSkeletonCompositeWeapon", shooting);
    }
    if (unitSkeletonCompositeWalker_BodyHead)
        v.Field("unitSkeletonCompositeWalker_BodyHead", *unitSkeletonCompositeWalker_BodyHead);
    if (unitSkeletonCompositeWalker_Feet)
        v.Field("unitSkeletonCompositeWalker_Feet", *unitSkeletonCompositeWalker_Feet);
    if (objectTransform) {
        Vec3 linked = objectTransform->GetPosition();
        v.Field("objectTransform", linked);
    }
    v.Field("canShoot", canShoot);
    v.Field("aimDir", aimDir);
    v.Field("lastMoveDir", lastMoveDir);
}

}  // namespace ms::characters
