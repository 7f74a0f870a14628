#pragma once
// Eases its camera's field of view towards a target: every frame the current value moves the share
// frame time x 4 (at most all) of the way, so most of a change happens in the first half second.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace ms::characters {

class CameraFov : public Behaviour {
public:
    static constexpr float EASING = 4.0f;  ///< per second

    Ref<Camera> playerCamera;
    float targetFov = 60.0f;  ///< degrees
    float fov = 60.0f;        ///< degrees, the current value

    /// Sets the field of view (degrees) that the camera eases towards.
    void SetCameraFov(float target) { targetFov = target; }

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Update() override;
};

}  // namespace ms::characters
