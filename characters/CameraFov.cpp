/*
 * Starts from the camera's own field of view, so the view holds still until targetFov changes.
 */
#include "characters/CameraFov.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"

namespace ms::characters {

void CameraFov::Fields(FieldVisitor& v) {
    v.Field("playerCamera", playerCamera);
    v.Field("targetFov", targetFov);
    v.Field("fov", fov);
}

void CameraFov::OnCreate() {
    playerCamera = GetComponent<Camera>();
    targetFov = playerCamera->fieldOfView;
    fov = playerCamera->fieldOfView;
}

void CameraFov::Update() {
    // At 60 frames a second t is about 0.067; frames of 0.25 s or longer land on the target
    // instead of overshooting it.
    float t = std::min(engine().time().deltaTime() * EASING, 1.0f);
    fov = Lerp(fov, targetFov, t);
    playerCamera->fieldOfView = fov;
}

}  // namespace ms::characters
