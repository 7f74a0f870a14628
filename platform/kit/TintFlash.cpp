/*
 * Tints a renderer through its material. Flash sets tint_ and Update lowers its alpha, both
 * passing it on through Write. At alpha 0 Update returns early and leaves the material alone until
 * the next Flash.
 */
#include "platform/kit/TintFlash.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/Renderer.h"

namespace ms::kit {

Renderer* TintFlash::Target() const {
    if (Renderer* r = target.Get()) return r;
    return entity().GetComponentInChildren<Renderer>();
}

void TintFlash::Flash(Color color) {
    tint_ = {color.r, color.g, color.b, Clamp01(color.a)};
    Write();
}

void TintFlash::Update() {
    if (tint_.a <= 0.0f) return;
    // Stopping at 0 makes the last write clear the tint fully.
    tint_.a = std::max(0.0f, tint_.a - fadePerSecond * engine().time().deltaTime());
    Write();
}

void TintFlash::Write() {
    Renderer* r = Target();
    if (!r) throw MissingReference("TintFlash on " + entity().Path() + " has no renderer to tint");
    r->material().SetColor("_Tint", tint_);
}

void TintFlash::Fields(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("fadePerSecond", fadePerSecond);
    v.Field("tint", tint_);
}

}  // namespace ms::kit
