#include "match/Platform.h"

#include "platform/core/FieldVisitor.h"
#include "platform/render/Renderer.h"

namespace ms::match {

void Platform::Fields(FieldVisitor& v) { v.Field("scaleFactor", scaleFactor); }

void Platform::Start() {
    Ref<Renderer> renderer = GetComponent<Renderer>();
    const Vec3 scale = transform().localScale();
    // material() hands out this renderer's own copy, so platforms of other widths keep their repeats.
    renderer->material().SetTextureScale("_MainTex", {scale.x / scaleFactor, scale.y});
}

}  // namespace ms::match
