/*
 * Finds the character base this controller belongs to and, on request, stores the mouse's world
 * point as the place to look at.
 */
#include "characters/PlayerLookAt.h"

#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/MouseWorld.h"

namespace ms::characters {

void PlayerLookAt::OnCreate() { playerBase = &Require<CharacterLookAt_Base>(); }

void PlayerLookAt::HandleLookAtMouse() { lookAtPosition = kit::MouseWorldPosition(engine()); }

Vec3 PlayerLookAt::GetPosition() const { return transform().position(); }

void PlayerLookAt::Fields(FieldVisitor& v) {
    // Reading changes nothing here, so the reference found in OnCreate stands.
    if (v.IsReading()) return;
    v.Field("playerBase", playerBase);
    v.Field("lookAtPosition", lookAtPosition);
}

}  // namespace ms::characters
