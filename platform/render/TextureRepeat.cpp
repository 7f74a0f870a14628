/*
 * Applies the texture scale once, in Start, so a later change to the field does not reach the
 * material.
 */
#include "platform/render/TextureRepeat.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"

namespace ms {

void TextureRepeat::Start() {
    Ref<Renderer> renderer = GetComponent<Renderer>();
    renderer->material().SetTextureScale("_MainTex", scale);
}

void TextureRepeat::Fields(FieldVisitor& v) { v.Field("scale", scale); }

}  // namespace ms
