#pragma once
// Base of the 2D colliders. A collider sits on its entity's layer, follows the entity's world scale and
// offset, and belongs to the nearest Body2D on its entity or an ancestor; without one it is static.
// Several colliders may share an entity. A trigger collider reports overlaps instead of colliding.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SubsystemLink.h"
#include "platform/physics2d/PhysicsWorld.h"

namespace ms {

class Body2D;
class Physics2D;

class Collider2D : public Component {
public:
    /// World units in the entity's own space (scaled with the entity).
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool isTrigger);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    /// A one-way collider stops only what comes down onto its top (a deck that is jumped up through and
    /// dropped through); bodies below its top or rising pass it.
    bool IsOneWay() const { return oneWay_; }
    void SetOneWay(bool oneWay);

    /// Axis-aligned world bounds as the last step left them; empty at the entity's position while the
    /// collider is not in the world (disabled, or its shape unusable).
    Rect bounds() const;
    /// The body it moves with, or nullptr for a static collider.
    Body2D* attachedBody() const { return body_; }

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The world's handle while the collider is in the world (null otherwise).
    ColliderId id() const { return id_; }

protected:
    /// The shape in the entity's own space (before its scale), offset included.
    virtual ColliderShape LocalShape() const = 0;
    /// Subclasses call this when their shape fields change; the world follows at the next step.
    void MarkShapeChanged();

private:
    friend class Body2D;
    friend class Physics2D;

    /// Joins the nearest body (or a static body of its own) with its shape in that body's frame.
    void Attach();
    /// Takes the collider (and its static body) out of the world.
    void RemoveFromWorld();
    Body2D* FindBody() const;
    /// Per step: follows layer, scale and shape changes, and the entity's pose when static.
    void Refresh();
    /// The shape in the frame of the body it belongs to, scaled and mirrored as the entity is.
    ColliderShape BodyShape() const;
    /// The same into `out`, reusing its points when it already holds a polygon.
    void BodyShapeInto(ColliderShape& out) const;
    /// Puts `shape` into the world on the body it belongs to (or reports why it cannot).
    void BuildInWorld(const ColliderShape& shape);
    ColliderDef Def(const ColliderShape& shape) const;
    /// world.IsValid(id_), without looking at the world's slot while no collider was destroyed since.
    bool HasLiveId(const PhysicsWorld& world);

    // What every step's refresh reads comes first, together, so that a crowd's colliders cost few cache
    // lines each; the shapes and settings follow.
    SubsystemLink<Physics2D> physics_;
    Body2D* body_ = nullptr;
    const Transform* bodyTransform_ = nullptr;  ///< body_'s, set with it
    ColliderId id_{};
    ColliderId liveId_{};  ///< id_ as last found valid, when the world's release count was liveAt_
    std::uint64_t liveAt_ = 0;
    std::uint64_t stamp_ = 0;
    int layer_ = 0;
    bool inWorld_ = false;  ///< created and enabled
    bool dirty_ = true;
    bool hasSameShape_ = false;  ///< see sameShape_
    Vec3 builtScale_{};          ///< the frame's world scale and turn when the shape was last built or checked
    Quat builtTurn_{0, 0, 0, 0};
    Vec3 builtLocalScale_{};  ///< on a child at the body entity's origin: its own scale and turn then
    Quat builtLocalTurn_{0, 0, 0, 0};

    Vec2 offset_{};
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    bool oneWay_ = false;
    BodyId staticBody_{};  ///< the static body of its own while no Body2D takes it
    ColliderShape builtShape_ = BoxShape{};
    /// Another description that gives exactly the world's shape (a mirrored box lists its corners in
    /// another order), valid while hasSameShape_: a walker that turns back and forth rebuilds nothing.
    ColliderShape sameShape_ = BoxShape{};
    ColliderShape scratchShape_ = BoxShape{};  ///< Refresh's, kept so that a moving collider allocates nothing
    std::string problem_;                      ///< the last reported shape problem, so that it is reported once
    std::size_t listIndex_ = 0;
};

}  // namespace ms
