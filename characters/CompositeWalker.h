#pragma once
// Drives a fixed set of a character's body parts with a walk or an idle animation type in a direction:
// the feet of an aiming character walk one way while its body and head face another. Calling it every
// frame is free while the parts already follow the chosen directional animation.

#include <string>
#include <vector>

#include "platform/bodyparts/UnitSkeleton.h"

namespace ms {
class FieldVisitor;
class KitObject;
}  // namespace ms

namespace ms::characters {

class CompositeWalker {
public:
    /// `parentObject` is the kit object the walker belongs to (it holds the walker); the type names and
    /// part names must exist in the skeleton's data, else MissingAnimation is thrown.
    CompositeWalker(KitObject* parentObject, UnitSkeleton& unitSkeleton, std::string walkAnimType,
                    std::string idleAnimType, std::vector<std::string> replaceBodyPartArray);

    /// The walk type when `isMoving`, else the idle type, resolved for `dir` (a zero `dir` faces down).
    void UpdateBodyParts(bool isMoving, Vec3 dir);

    KitObject* parentObject() const { return parentObject_; }
    const std::string& walkAnimType() const { return walkAnimType_; }
    const std::string& idleAnimType() const { return idleAnimType_; }
    const std::vector<std::string>& replaceBodyPartArray() const { return replaceBodyPartArray_; }
    const std::vector<int>& parts() const { return parts_; }

    /// Visits the walker's settings for the dump of its owner.
    void Fields(FieldVisitor& v);

private:
    KitObject* parentObject_;
    UnitSkeleton& unitSkeleton_;
    std::string walkAnimType_;
    std::string idleAnimType_;
    std::vector<std::string> replaceBodyPartArray_;
    // Resolved once: walkers run every frame for every character on screen.
    const AnimationType& walk_;
    const AnimationType& idle_;
    std::vector<int> parts_;
};

}  // namespace ms::characters
