/*
 * Owns a kit unit and forwards the enemy's animation requests to it. Idle and walk go through the
 * walk animator, while attack and hit are forced plays on the unit's animation with the caller's
 * callbacks attached. The unit is built in OnCreate, so play calls made earlier throw
 * MissingReference. Enabling, disabling and destroying the behaviour are passed on to the unit.
 */
#include "platform/bodyparts/EnemyBase.h"

#include "platform/bodyparts/BasicUnit.h"
#include "platform/core/Entity.h"

namespace ms {

void EnemyBase::Fields(FieldVisitor& v) {
    v.Field("idleAnimType", idleAnimType);
    v.Field("walkAnimType", walkAnimType);
    v.Field("attackAnimType", attackAnimType);
    v.Field("hitAnimType", hitAnimType);
    v.Field("strikingPart", strikingPart);
    v.Field("spriteSheet", spriteSheet);
    // Written only, never read back: the name comes from the live unit, which exists only after
    // OnCreate.
    if (!v.IsReading() && object_) {
        std::string playing(unitAnimation().GetActiveAnimTypeName());
        v.Field("playing", playing);
    }
}

void EnemyBase::OnCreate() {
    object_ = CreateBasicUnit(transform(), spriteSheet.ptr, this);
    UnitAnimation& animation = object_->Require<UnitAnimation>();
    // The idle and walk types are looked up once here, so later changes to those two names have no
    // effect; attack and hit names are looked up at each play.
    walker_ = std::make_unique<WalkAnimator>(animation, animation.GetAnimType(idleAnimType),
                                             animation.GetAnimType(walkAnimType));
    walker_->SetMoveVector({});
    object_->SetEnabled(IsActiveAndEnabled());
}

void EnemyBase::OnEnable() {
    if (object_) object_->SetEnabled(true);
}

void EnemyBase::OnDisable() {
    if (object_) object_->SetEnabled(false);
}

void EnemyBase::OnDestroy() {
    if (object_) object_->Destroy();
}

KitObject& EnemyBase::kitObject() const {
    if (!object_) throw MissingReference("EnemyBase on " + entity().Path() + " has no kit unit");
    return *object_;
}

UnitSkeleton& EnemyBase::skeleton() const { return kitObject().Require<UnitSkeleton>(); }

UnitAnimation& EnemyBase::unitAnimation() const { return kitObject().Require<UnitAnimation>(); }

Vec3 EnemyBase::GetPosition() const { return transform().position(); }

void EnemyBase::PlayIdleAnim() {
    // Called for its check: it throws MissingReference before walker_, which is created together
    // with the unit, could be used while null.
    kitObject();
    walker_->SetMoveVector({});
}

void EnemyBase::PlayMoveAnim(Vec3 moveDir) {
    kitObject();
    walker_->SetMoveVector(moveDir);
}

void EnemyBase::PlayAttackAnim(Vec3 dir, std::function<void(Vec3)> onHit, std::function<void()> onComplete) {
    UnitAnimation& animation = unitAnimation();
    UnitSkeleton& unit = skeleton();
    int part = unit.BodyPart(strikingPart);
    PlayCallbacks callbacks;
    callbacks.onComplete = std::move(onComplete);
    // The part index is found once, but its position is read when the trigger fires, so the hit
    // lands where the hand is at that moment. The trigger's name is ignored: each one counts as a
    // hit.
    if (onHit)
        callbacks.onTrigger = [&unit, part, onHit = std::move(onHit)](const std::string&) {
            onHit(unit.BodyPartWorldPosition(part));
        };
    animation.PlayAnimTypeForced(animation.GetAnimType(attackAnimType), dir, 1.0f, std::move(callbacks));
}

void EnemyBase::PlayHitAnim(Vec3 dir, std::function<void()> onComplete) {
    UnitAnimation& animation = unitAnimation();
    PlayCallbacks callbacks;
    callbacks.onComplete = std::move(onComplete);
    animation.PlayAnimTypeForced(animation.GetAnimType(hitAnimType), dir, 1.0f, std::move(callbacks));
}

bool EnemyBase::IsPlaying(std::string_view animType) const {
    return unitAnimation().GetActiveAnimTypeName() == animType;
}

}  // namespace ms
