/*
 * Resolves a bone by name on a skeletal animation and places its own entity there. Follow and
 * bone() both go through FindBone, which keeps the bone it found until the animation, its build
 * count or the name changes. Registering with the skeletal system in OnCreate is what gets Follow
 * called.
 */
#include "platform/skeletal/BoneFollower.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/skeletal/SkeletalAnimation.h"
#include "platform/skeletal/SkeletalSystem.h"

namespace ms {

SkeletalAnimation* BoneFollower::skeleton() const {
    if (SkeletalAnimation* set = skeletonAnimation.Get()) return set;
    // Not on the entity itself: a follower moves its entity, and that must not move the skeleton.
    Transform* parent = transform().parent();
    // The search starts at the parent, so it never picks a component on this entity.
    return parent ? parent->entity().GetComponentInParent<SkeletalAnimation>() : nullptr;
}

Bone* BoneFollower::FindBone() {
    SkeletalAnimation* animation = skeleton();
    if (!animation || !animation->valid()) return nullptr;
    // Asked for each time, so that a pose left waiting is applied before the bone is read.
    Skeleton& skeleton = animation->skeleton();
    // A rebuild replaces the skeleton and its bones, so the build count must match before bone_
    // may be used again. A failed search is remembered too and not repeated until one of the three
    // changes.
    if (animation != resolvedFor_ || animation->buildCount() != resolvedBuild_ || boneName != resolvedName_) {
        resolvedFor_ = animation;
        resolvedBuild_ = animation->buildCount();
        resolvedName_ = boneName;
        bone_ = skeleton.FindBone(boneName);
        if (!bone_ && !reported_) {
            reported_ = true;
            engine().log().Write("BoneFollower on " + entity().Path() + ": no bone \"" + boneName + "\" in " +
                                 skeleton.data().name);
        }
    }
    return bone_;
}

Bone& BoneFollower::bone() {
    Bone* b = FindBone();
    if (!b)
        throw MissingReference("BoneFollower on " + entity().Path() + " has no bone \"" + boneName + "\" to follow");
    return *b;
}

void BoneFollower::Follow() {
    SkeletalAnimation* animation = skeleton();
    Bone* b = FindBone();
    // When the animation sits on this same entity, moving it would carry the skeleton along, so
    // nothing is done. A null animation also gives a null bone, so the first test covers both.
    if (!b || &animation->entity() == &entity()) return;
    Mat4 toWorld = animation->transform().LocalToWorld();
    Vec3 p = toWorld.MultiplyPoint({b->worldX, b->worldY, 0.0f});
    transform().SetPosition(p);
    if (followBoneRotation) {
        // (a, c) is the bone's x axis in skeleton space. It is transformed as a direction, so the
        // skeleton's position does not enter: under an unrotated, unscaled transform, (0, 1) gives
        // 90 degrees.
        Vec3 axis = toWorld.MultiplyVector({b->a, b->c, 0.0f});
        transform().SetEulerAngles({0.0f, 0.0f, std::atan2(axis.y, axis.x) * kRadToDeg});
    }
}

void BoneFollower::Fields(FieldVisitor& v) {
    v.Field("skeletonAnimation", skeletonAnimation);
    v.Field("boneName", boneName);
    v.Field("followBoneRotation", followBoneRotation);
}

void BoneFollower::OnCreate() { system_.Register(*this); }

void BoneFollower::OnDestroy() { system_.Unregister(*this); }

}  // namespace ms
