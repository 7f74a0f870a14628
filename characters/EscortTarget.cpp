#include "characters/EscortTarget.h"

#include "characters/PlayerPositionMovement.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/MouseWorld.h"

namespace ms::characters {

void EscortTarget::Fields(FieldVisitor& v) {
    v.Field("walker", walker);
    v.Field("leader", leader);
    v.Field("spacing", spacing);
}

Vec3 EscortTarget::Beside(Vec3 point) const {
    float side = walker->GetPosition().x < point.x ? -1.0f : 1.0f;
    return {point.x + side * spacing, point.y, 0.0f};
}

void EscortTarget::Start() {
    // Both walkers start out heading for the world's origin; the escort waits
    // beside its leader instead.
    walker->SetTargetPosition(Beside(leader->position()));
}

void EscortTarget::LateUpdate() {
    if (engine().input().GetMouseButtonDown(0)) walker->SetTargetPosition(Beside(kit::MouseWorldPosition(engine())));
}

}  // namespace ms::characters
