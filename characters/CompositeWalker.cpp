/*
 * Switches a chosen group of skeleton parts between a walking and an idle animation. The
 * constructor turns the type and part names into references and indices, and UpdateBodyParts then
 * only picks a type and a direction. The walker owns neither the skeleton nor the animation types,
 * so both must outlive it.
 */
#include "characters/CompositeWalker.h"

#include "platform/bodyparts/Direction.h"
#include "platform/bodyparts/KitObject.h"
#include "platform/core/FieldVisitor.h"

namespace ms::characters {

namespace {
// The indices keep the order of the names, so entry i of one list belongs to entry i of the other.
std::vector<int> ResolveParts(const UnitSkeleton& skeleton, const std::vector<std::string>& names) {
    std::vector<int> parts;
    parts.reserve(names.size());
    for (const std::string& name : names) parts.push_back(skeleton.BodyPart(name));
    return parts;
}
}  // namespace

// The lookups read the members because the parameters have been moved from by then. Members are
// initialised in the order the header declares them, so the three name members must stay declared
// before walk_, idle_ and parts_.
CompositeWalker::CompositeWalker(KitObject* parentObject, UnitSkeleton& unitSkeleton, std::string walkAnimType,
                                 std::string idleAnimType, std::vector<std::string> replaceBodyPartArray)
    : parentObject_(parentObject),
      unitSkeleton_(unitSkeleton),
      walkAnimType_(std::move(walkAnimType)),
      idleAnimType_(std::move(idleAnimType)),
      replaceBodyPartArray_(std::move(replaceBodyPartArray)),
      walk_(unitSkeleton.library().Type(walkAnimType_)),
      idle_(unitSkeleton.library().Type(idleAnimType_)),
      parts_(ResolveParts(unitSkeleton, replaceBodyPartArray_)) {}

void CompositeWalker::UpdateBodyParts(bool isMoving, Vec3 dir) {
    const AnimationType& type = isMoving ? walk_ : idle_;
    // Only this walker's parts are touched, which lets two walkers with different parts face
    // different ways on one skeleton.
    unitSkeleton_.ReplaceBodyPartAnimation(parts_, type.Get(DirectionOf(dir.xy())));
}

void CompositeWalker::Fields(FieldVisitor& v) {
    // The names were resolved at construction, so reading new ones in would not change what is
    // played.
    if (v.IsReading()) return;
    bool parentAlive = parentObject_ && !parentObject_->IsDestroyed();
    v.Field("parentObject", parentAlive);
    if (v.BeginObject("unitSkeleton")) {
        // What the skeleton plays on the parts this walker drives.
        std::vector<std::string> partAnimations;
        for (int part : parts_) {
            const SingleAnimation* a = unitSkeleton_.BodyPartAnimation(part);
            // A part without an animation adds an empty name, which keeps the list aligned with
            // the part names.
            partAnimations.push_back(a ? a->name : "");
        }
        v.Field("partAnimations", partAnimations);
        v.EndObject();
    }
    v.Field("walkAnimType", walkAnimType_);
    v.Field("idleAnimType", idleAnimType_);
    v.Field("replaceBodyPartArray", replaceBodyPartArray_);
}

}  // namespace ms::characters
