/*
 * Ages its entity by frame time, not by frame count, so the effect lasts about as long at any
 * frame rate.
 */
#include "match/ExplosionScript.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"

namespace ms::match {

void ExplosionScript::Fields(FieldVisitor& v) { v.Field("time", time); }

void ExplosionScript::Update() {
    time += engine().time().deltaTime();
    if (time >= 1.0f) {
        time = 0.0f;
        entity().Destroy();
    }
}

}  // namespace ms::match
