/*
 * Drives a body-part character through shared helpers, to which it passes itself. Start builds the
 * kit object, then looks up the parts and attaches the weapon and walkers; aiming, shooting and
 * the two animation calls need that done and the kit object still live. A shot aims first, then
 * starts, then goes to the listeners of OnShoot.
 */
#include "characters/PlayerAim_Base.h"

#include "characters/CharacterAim_Base.h"
#include "characters/KitCharacter.h"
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
    // Comes first because the lookups below go through `unitSkeleton`, which is null until the kit
    // object is built.
    BuildKitObject(*this);
    canShoot = true;
    muzzlePart_ = unitSkeleton->BodyPart("MuzzleFlash");
    upperParts_[0] = unitSkeleton->BodyPart("Body");
    upperParts_[1] = unitSkeleton->BodyPart("Head");
    AttachCompositeWeapon(*this, "Aim_PistolRight", "Aim_PistolLeft", "Aim_PistolShootRight", "Aim_PistolShootLeft");
    AttachCompositeWalkers(*this);
}

void PlayerAim_Base::OnDestroy() {
    if (vObject) vObject->Destroy();
}

KitObject& PlayerAim_Base::Object() const {
    return LiveKitObject(*this, "PlayerAim_Base", " (set up before its first frame)");
}

Vec3 PlayerAim_Base::GetPosition() const { return transform().position(); }

void PlayerAim_Base::DestroySelf() {
    // `vObject` stays set after this, so a non-null pointer does not mean a live object; Fields
    // asks IsDestroyed as well.
    if (vObject) vObject->Destroy();
}

UnitAnimation& PlayerAim_Base::GetUnitAnimation() const {
    Object();
    return *unitAnimation;
}

void PlayerAim_Base::SetAimTarget(Vec3 targetPosition) { AimAt(*this, Object(), targetPosition); }

void PlayerAim_Base::ShootTarget(Vec3 targetPosition) {
    SetAimTarget(targetPosition);
    // The callback captures a Ref, not `this`, so if it runs after this behaviour is gone it finds
    // null and does nothing.
    Ref<PlayerAim_Base> self(this);
    OnShootEventArgs shot = StartShot(*this, muzzlePart_, upperParts_, targetPosition, [self] {
        if (PlayerAim_Base* me = self.Get()) me->canShoot = true;
    });
    if (OnShoot.HandlerCount() > 0) OnShoot.Raise(this, shot);
}

void PlayerAim_Base::PlayMoveAnim(Vec3 moveDir) {
    // Called only for its check: without a live kit object it throws before `lastMoveDir` changes.
    Object();
    lastMoveDir = moveDir;
    WalkFeetAndBody(*this, true, moveDir);
}

void PlayerAim_Base::PlayIdleAnim() {
    Object();
    WalkFeetAndBody(*this, false, lastMoveDir);
}

void PlayerAim_Base::Fields(FieldVisitor& v) {
    // Output only: several values below are summaries, such as a handler count or an animation
    // name, from which the objects could not be restored.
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
    VisitWalkersAndLink(v, *this);
    v.Field("canShoot", canShoot);
    v.Field("aimDir", aimDir);
    v.Field("lastMoveDir", lastMoveDir);
}

}  // namespace ms::characters
