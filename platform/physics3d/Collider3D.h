#pragma once
// Base of the 3D colliders. A collider sits on its entity's layer, follows the entity's position,
// rotation and world scale (with `center` as an offset in the entity's own space) and is static, unless
// a Body3D on the same entity makes it dynamic (or kinematic). Code may move a static collider's entity:
// the world follows at the next physics step (or at Physics3D::SyncTransforms).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SubsystemLink.h"
#include "platform/physics3d/PhysicsWorld3D.h"

namespace ms {

class Body3D;
class Physics3D;

class Collider3D : public Component {
public:
    /// Offset from the entity's origin in its own space (scaled and turned with it).
    Vec3 center{};
    float friction = 0.5f;
    float bounciness = 0.0f;

    /// The world's handle while the collider is in the world.
    ColliderId3D id() const { return id_; }
    /// The Body3D that moves it, or nullptr when it is static.
    Body3D* attachedBody() const;
    /// Where its shape is centred in the world.
    Vec3 WorldCenter() const;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Driven by Physics3D.
    /// Follows changes of shape, scale, layer and (unless the world moves it) the entity's pose.
    void Sync();
    /// Copies a dynamic body's pose back to the entity.
    void WriteBack();
    /// Builds the collider again (a Body3D came or went).
    void Rebuild();

protected:
    /// The shape with the entity's world scale applied.
    virtual Shape3D WorldShape(Vec3 scale) const = 0;
    virtual ColliderKind3D Kind() const;
    /// Whether the shape keeps upright whatever the entity's rotation (the character's capsule).
    virtual bool IsUpright() const { return false; }
    /// Subclasses call this when a shape field changes; the world follows at the next Sync.
    void MarkShapeChanged() { shapeDirty_ = true; }
    /// The subsystem; throws MissingReference while the collider is not linked to one.
    Physics3D& physics() const;
    /// Puts the world's pose of the collider into the bookkeeping, so that Sync does not take it for code.
    void NoteMovedByPhysics();

private:
    void Build();
    void Remove();
    Quat WorldRotation() const;

    SubsystemLink<Physics3D> physics_;
    ColliderId3D id_{};
    bool shapeDirty_ = false;
    std::uint64_t stamp_ = 0;
    Vec3 builtScale_{};
    int builtLayer_ = 0;
    std::string problem_;  // the last reported shape problem, reported once
};

}  // namespace ms
