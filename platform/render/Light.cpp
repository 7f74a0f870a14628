/*
 * Keeps the render system's record of lights in step with their lifetime, registering on creation
 * and unregistering on destruction.
 */
#include "platform/render/Light.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/RenderSystem.h"

namespace ms {

void Light::Fields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("intensity", intensity);
}

void Light::OnCreate() { system_.Register(*this); }

void Light::OnDestroy() { system_.Unregister(*this); }

}  // namespace ms
