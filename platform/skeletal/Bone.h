#pragma once
// One bone of a live skeleton: its local pose (relative to its parent, degrees and world units) and the 2D
// affine world transform that Skeleton::UpdateWorldTransform computes from it, in the skeleton's space.

#include <cmath>

#include "platform/core/Math.h"
#include "platform/skeletal/SkeletonData.h"

namespace ms {

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;

    // Local pose; animations and behaviours write these.
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;  ///< degrees, counter-clockwise, relative to the parent bone
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    // World transform in skeleton space: world point = [a b; c d] * local point + (worldX, worldY).
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float worldX = 0.0f;
    float worldY = 0.0f;

    const std::string& name() const { return data->name; }
    void SetToSetupPose() {
        x = data->x;
        y = data->y;
        rotation = data->rotation;
        scaleX = data->scaleX;
        scaleY = data->scaleY;
    }
    Vec2 WorldPosition() const { return {worldX, worldY}; }
    /// The direction the bone's x axis points in skeleton space, in degrees (mirroring included).
    float WorldRotation() const { return std::atan2(c, a) * kRadToDeg; }
    Vec2 LocalToWorld(Vec2 p) const { return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY}; }
};

}  // namespace ms
