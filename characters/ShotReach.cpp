#include "characters/ShotReach.h"

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"

namespace ms::characters {

Entity* ShotStartsIn(Engine& engine, const Entity* shooter, Vec3 from) {
    for (Collider2D* collider : engine.Get<Physics2D>().OverlapPointAll(from.xy()))
        if (&collider->entity() != shooter) return &collider->entity();
    return nullptr;
}

Entity* ShotReach(Engine& engine, const Entity& shooter, Vec3 from, Vec3 to) {
    const Physics2D& physics = engine.Get<Physics2D>();
    const Vec2 origin = from.xy();
    Entity* reached = ShotStartsIn(engine, &shooter, from);
    if (!reached) {
        const Vec2 delta = to.xy() - origin;
        const float distance = delta.Length();
        if (!(distance > 1e-4f)) return nullptr;  // no line to cast along
        std::optional<RaycastHit2D> hit = physics.Raycast(origin, delta / distance, distance);
        if (hit) reached = hit->entity;
    }
    // A character killed earlier this frame keeps its collider until the frame ends; it takes no more hits.
    if (!reached || reached->IsDestroyRequested()) return nullptr;
    return reached;
}

}  // namespace ms::characters
