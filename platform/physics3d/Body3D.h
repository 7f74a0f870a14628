#pragma once
// Makes the colliders on its entity a dynamic body: gravity and contacts move it, and the entity follows
// after every physics step. `isKinematic`: only code moves it, and it pushes dynamic bodies aside.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ms {

class Body3D : public Component {
public:
    float mass = 1.0f;  ///< kilograms, above 0
    bool isKinematic = false;
    /// World units per second; read from the world while the body lives.
    Vec3 velocity{};

    Vec3 Velocity() const;
    void SetVelocity(Vec3 v);

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RebuildColliders();
};

}  // namespace ms
