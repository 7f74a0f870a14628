/*
 * Sums scaled frame time up to the seven-second limit, so a time scale of zero halts ageing.
 */
#include "match/AutoDestroy.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"

namespace ms::match {

void AutoDestroy::Fields(FieldVisitor& v) { v.Field("time", time); }

void AutoDestroy::Update() {
    time += engine().time().deltaTime();
    if (time >= 7.0f) entity().Destroy();
}

}  // namespace ms::match
