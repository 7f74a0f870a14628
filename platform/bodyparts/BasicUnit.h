#pragma once
// The recipe every body-part character is built with: a kit object in the unit update group with a transform
// link to `unitTransform`, a body bound to its "Body" child (with the sprite sheet, if one is given), a unit
// skeleton at frame-rate factor 1 that draws into the body and converts through it, a skeleton updater as
// the active logic, a unit animation on the skeleton and the transform link as the position provider.

#include <memory>

#include "platform/bodyparts/KitObject.h"
#include "platform/bodyparts/UnitAnimation.h"
#include "platform/bodyparts/UnitSkeleton.h"
#include "platform/render/Material.h"

namespace ms {

/// Advances a skeleton every kit update.
class SkeletonUpdater final : public KitLogic {
public:
    explicit SkeletonUpdater(UnitSkeleton& skeleton) : skeleton_(skeleton) {}
    void Update(KitObject&, float dt) override { skeleton_.Advance(dt); }

private:
    UnitSkeleton& skeleton_;
};

/// Builds the kit object of a character; `owner` is the component its errors are reported for. Throws
/// MissingReference when `unitTransform` has no "Body" child or the kit's data cannot be loaded.
std::shared_ptr<KitObject> CreateBasicUnit(Transform& unitTransform, std::shared_ptr<Material> spriteSheet,
                                           Component* owner = nullptr);

}  // namespace ms
