#include "characters/EscortTarget.h"

#include "characters/CharacterPositionMovementHandler.h"
#include "characters/ClickMarker.h"
#include "characters/PlayerPositionMovement.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/MouseWorld.h"

namespace ms::characters {

void EscortTarget::Fields(FieldVisitor& v) {
    v.Field("walker", walker);
    v.Field("leader", leader);
    v.Field("spacing", spacing);
    v.Field("marker", marker);
    v.Field("leaderWalker", leaderWalker);
}

Vec3 EscortTarget::Beside(Vec3 point) const {
    float side = walker->GetPosition().x < point.x ? -1.0f : 1.0f;
    if (const ClickMarker* ground = marker.Get()) {
        float x = point.x + side * spacing;
        if (x < ground->areaMin.x || x > ground->areaMax.x) side = -side;
    }
    return {point.x + side * spacing, point.y, 0.0f};
}

void EscortTarget::Start() {
    // Both walkers start out heading for the world's origin; the escort waits
    // beside its leader instead.
    walker->SetTargetPosition(Beside(leader->position()));
}

void EscortTarget::LateUpdate() {
    if (!engine().input().GetMouseButtonDown(0)) return;
    // The marker has marked this frame's click in its Update, brought onto the
    // ground: a click where a character would stand out of sight sends both
    // only as far as the ground goes.
    Vec3 point = marker ? marker->transform().position() : kit::MouseWorldPosition(engine());
    if (leaderWalker) leaderWalker->SetTargetPosition(point);
    walker->SetTargetPosition(Beside(point));
}

}  // namespace ms::characters
