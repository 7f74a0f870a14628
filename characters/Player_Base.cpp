/*
 * Puts a kit unit and a walk animator behind named plays. OnCreate builds the two together, so the
 * test in Unit() vouches for both, and the enable, disable and destroy hooks pass the behaviour's
 * own state on to the unit. Idle and walk go through the walk animator, jumps are plain plays, and
 * strikes and traversal poses are forced plays on the unit animation. Strikes alone carry
 * callbacks back to the caller.
 */
#include "characters/Player_Base.h"

#include "platform/bodyparts/BasicUnit.h"
#include "platform/core/Entity.h"
#include "platform/render/MeshFilter.h"

namespace ms::characters {

void Player_Base::Fields(FieldVisitor& v) {
    // There is nothing to show before OnCreate, and walkAnimator_ is used below without a test of
    // its own because it is built along with unit_.
    if (v.IsReading() || !unit_) return;
    // The kit's live objects are not scene data: the dump shows what they play.
    UnitAnimation& animation = GetUnitAnimation();
    // With no main animation playing the pointer is null, and the skeleton field is written as an
    // empty string.
    const SingleAnimation* playing = GetUnitSkeleton().mainAnimation();
    std::string skeleton = playing ? playing->name : "";
    std::string type(animation.GetActiveAnimTypeName());
    Vec3 lastMove = walkAnimator_->lastMoveVector();
    v.Field("unitSkeleton", skeleton);
    v.Field("unitAnimation", type);
    v.Field("walkAnimator", lastMove);
}

void Player_Base::OnCreate() {
    // The kit's basic unit is exactly this character: a skeleton at frame-rate factor 1 converting through
    // "Body" and drawing into its mesh filter, and a unit animation on it.
    unit_ = CreateBasicUnit(transform(), nullptr, this);
    UnitAnimation& animation = GetUnitAnimation();
    // The walk animator is given the unit's own animation, so it has to be built after the unit.
    walkAnimator_ = std::make_unique<WalkAnimator>(animation, animation.GetAnimType("dBareHands_Idle"),
                                                   animation.GetAnimType("dBareHands_Walk"), 1.0f, 1.0f);
    // Brings the new unit in line with the behaviour, so that a player created while switched off
    // gets a switched-off unit.
    unit_->SetEnabled(IsActiveAndEnabled());
}

void Player_Base::OnEnable() {
    // The hooks test unit_ themselves: going through Unit() would throw when there is no unit yet.
    if (unit_) unit_->SetEnabled(true);
}

void Player_Base::OnDisable() {
    if (unit_) unit_->SetEnabled(false);
}

void Player_Base::OnDestroy() {
    if (unit_) unit_->Destroy();
}

KitObject& Player_Base::Unit() const {
    if (!unit_) throw MissingReference("Player_Base on " + entity().Path() + " has no kit unit yet");
    return *unit_;
}

UnitAnimation& Player_Base::GetUnitAnimation() const { return Unit().Require<UnitAnimation>(); }

UnitSkeleton& Player_Base::GetUnitSkeleton() const { return Unit().Require<UnitSkeleton>(); }

void Player_Base::PlayIdleAnim() {
    // Called only for its check: before OnCreate it throws MissingReference, where the next line
    // would go through a null walkAnimator_.
    Unit();
    walkAnimator_->SetMoveVector({});
}

void Player_Base::PlayMoveAnim(Vec3 moveDir) {
    Unit();
    walkAnimator_->SetMoveVector(moveDir);
}

void Player_Base::PlayJumpAnim(Vec3 moveDir) {
    GetUnitAnimation().PlayAnim(moveDir.x >= 0.0f ? "dBareHands_JumpRight" : "dBareHands_JumpLeft", 1.0f);
}

void Player_Base::PlayPunchAnimation(Vec3 dir, HitCallback onHit, CompleteCallback onAnimComplete) {
    PlayStrike("dBareHands_PunchQuick", dir, "HandR", "HandL", std::move(onHit), std::move(onAnimComplete));
}

void Player_Base::PlayKickAnimation(Vec3 dir, HitCallback onHit, CompleteCallback onAnimComplete) {
    PlayStrike("dBareHands_KickQuick", dir, "FootL", "FootR", std::move(onHit), std::move(onAnimComplete));
}

void Player_Base::PlayStrike(std::string_view typeName, Vec3 dir, std::string_view hitPart, std::string_view otherPart,
                             HitCallback onHit, CompleteCallback onAnimComplete) {
    UnitAnimation& animation = GetUnitAnimation();
    const AnimationType& type = animation.GetAnimType(typeName);
    UnitSkeleton& skeleton = GetUnitSkeleton();
    // Resolved now, so that a part missing from the data stops the strike here and not inside the advance.
    int hit = skeleton.BodyPart(hitPart), other = skeleton.BodyPart(otherPart);
    PlayCallbacks callbacks;
    // Without a hit callback the trigger handler stays unset, so an empty function is not called
    // when a trigger fires.
    if (onHit)
        callbacks.onTrigger = [&skeleton, hit, other, onHit = std::move(onHit)](const std::string& trigger) {
            // The position is read when the trigger fires, so it is that of the moved hand or
            // foot, not where it was when the strike began.
            onHit(skeleton.BodyPartWorldPosition(trigger == "HIT" ? hit : other));
        };
    callbacks.onComplete = std::move(onAnimComplete);
    animation.PlayAnimTypeForced(type, dir, 1.0f, std::move(callbacks));
}

bool Player_Base::IsPlayingPunchAnimation() const {
    // Goes by the active type's name, so it turns false as soon as another type takes over, even
    // if the punch was cut short.
    return GetUnitAnimation().GetActiveAnimTypeName() == "dBareHands_PunchQuick";
}

bool Player_Base::IsPlayingKickAnimation() const {
    return GetUnitAnimation().GetActiveAnimTypeName() == "dBareHands_KickQuick";
}

void Player_Base::PlayForced(std::string_view typeName, Vec3 dir) {
    UnitAnimation& animation = GetUnitAnimation();
    // No callbacks are passed, so the caller is not told when the pose ends.
    animation.PlayAnimTypeForced(animation.GetAnimType(typeName), dir, 1.0f);
}

void Player_Base::PlayWebZipShootAnimation(Vec3 dir) { PlayForced("Spiderman_ShootWebZip", dir); }

void Player_Base::PlayWebZipFlyingAnimation(Vec3 dir) { PlayForced("Spiderman_WebZipFlying", dir); }

void Player_Base::PlaySlidingAnimation(Vec3 dir) { PlayForced("Spiderman_Sliding", dir); }

Vec3 Player_Base::GetHandLPosition() const { return GetUnitSkeleton().GetBodyPartPosition("HandL"); }

Vec3 Player_Base::GetHandRPosition() const { return GetUnitSkeleton().GetBodyPartPosition("HandR"); }

Vec3 Player_Base::GetPosition() const { return transform().position(); }

void Player_Base::RefreshBodySkeletonMesh() {
    // The child is looked up by name on each call, as no pointer to it is kept.
    Transform* body = transform().Find("Body");
    if (!body) throw MissingReference("no child \"Body\" under " + entity().Path() + " to show the skeleton in");
    body->entity().Require<MeshFilter>().SetSharedMesh(GetUnitSkeleton().mesh());
}

}  // namespace ms::characters
