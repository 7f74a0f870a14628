/*
 * Compares the render device's 3D ability with `shown` each frame and switches the named child on
 * or off when the two differ.
 */
#include "characters/OpenGLNotice.h"

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"

namespace ms::characters {

void OpenGLNotice::Fields(FieldVisitor& v) {
    v.Field("notice", notice);
    v.Field("shown", shown);
}

void OpenGLNotice::Update() {
    RenderDevice* device = engine().Get<RenderSystem>().device();
    bool show = device && !device->CanDraw3D();
    if (show == shown) return;
    Transform* target = transform().Find(notice);
    if (!target) throw MissingReference("OpenGLNotice: no child \"" + notice + "\"");
    target->entity().SetActive(show);
    // Set last, so a failed lookup leaves the old value and a later Update looks again.
    shown = show;
}

}  // namespace ms::characters
