#pragma once
// Collide-and-slide for an upright capsule: the mover behind the character controller. A move goes in
// three passes: up (the step offset, when grounded and walking, plus any upward part), sideways (sliding
// along what it meets, several times), and down again (landing on the ground below, or stepping down
// the step offset). Every pass sweeps the capsule, so no speed carries it through a wall. Surfaces
// steeper than the slope limit act as walls; the capsule keeps `skinWidth` off everything it touches.

#include "platform/core/LayerMask.h"
#include "platform/core/Math.h"
#include "platform/physics3d/PhysicsWorld3D.h"

namespace ms {

struct CharacterSettings {
    float radius = 0.5f;
    float height = 2.0f;       ///< whole length, caps included
    float stepOffset = 0.3f;   ///< the highest step walked up without a jump, world units
    float slopeLimit = 45.0f;  ///< degrees; steeper ground is a wall
    float skinWidth = 0.02f;
    int maxIterations = 4;  ///< slides of the sideways pass
    LayerMask mask = kAllLayers;
};

/// Where a move ended and what it touched on the way (as collision flags read).
struct CharacterMove {
    Vec3 center{};
    bool below = false;  ///< landed on or stands on walkable ground
    bool sides = false;
    bool above = false;
    Vec3 groundNormal{0.0f, 1.0f, 0.0f};
};

/// Moves a capsule centred at `center` by `displacement` through `world`, skipping `self` (the capsule's
/// own collider). `grounded`: whether the last move ended on the ground (it allows the step up).
CharacterMove MoveCharacter(const PhysicsWorld3D& world, Vec3 center, Vec3 displacement,
                            const CharacterSettings& settings, ColliderId3D self, bool grounded);

}  // namespace ms
