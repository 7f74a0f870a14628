#pragma once
// A plain Box2D world, stepped and queried without the bridge: the yardstick that bench/physics2d holds
// the engine's physics step and queries against. Same solver settings as PhysicsWorld; no events, no
// layers, no transforms. Not part of the engine library (target ms_physics2d_reference).

#include <memory>

#include "platform/core/Math.h"

namespace ms {

class ReferenceWorld {
public:
    explicit ReferenceWorld(Vec2 gravity);
    ~ReferenceWorld();
    ReferenceWorld(const ReferenceWorld&) = delete;
    ReferenceWorld& operator=(const ReferenceWorld&) = delete;

    void AddStaticBox(Vec2 center, Vec2 size, float friction);
    /// A box whose density gives it `mass`, as the bridge's explicit mass does.
    void AddDynamicBox(Vec2 center, Vec2 size, float mass, float friction);
    void Step(float dt);
    /// Closest-hit ray cast; true when it hits anything.
    bool RayCast(Vec2 origin, Vec2 direction, float length) const;
    int awakeCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ms
