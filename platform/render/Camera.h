#pragma once
// A camera draws the scene from its entity's position, looking along the entity's +z. Orthographic
// cameras show `orthographicSize` world units above and below their centre and `orthographicSize *
// aspect()` to each side; perspective ones a vertical `fieldOfView` in degrees. Cameras draw in order of
// `depth` (lowest first) into their `rect` of the screen. Screen points are pixels of the whole screen with
// the origin at the top-left corner (as the input gives them) and z the distance in front of the camera.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SubsystemLink.h"
#include "platform/render/CameraView.h"

namespace ms {

class Engine;
class RenderSystem;

/// What a camera paints before drawing: the scene's sky (its background colour when the scene has none),
/// its background colour, or nothing (it draws over the cameras before it).
enum class CameraClear : int { Skybox = 0, SolidColor = 1, Nothing = 2 };

class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClear clearFlags = CameraClear::Skybox;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    /// Part of the screen, as fractions: x from the left, y from the bottom, width, height.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    /// World units added to the camera's position in its view only (a screen shake): the transform, which
    /// code may be flying, never moves.
    Vec3 viewOffset{};

    /// Width over height of the camera's part of the screen.
    float aspect() const;
    /// The screen in pixels (the device's size, or the configured size when nothing is drawn).
    PixelRect PixelViewport() const;
    CameraView View() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// Viewport points: (0, 0) at the lower-left corner of the camera's rect, (1, 1) at the upper right.
    Vec3 WorldToViewportPoint(Vec3 world) const;

    /// The enabled camera tagged "MainCamera" (the first one found); without such a tag, the first enabled
    /// camera; nullptr when there is none.
    static Camera* Main(Engine& engine);

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    SubsystemLink<RenderSystem> system_;
};

}  // namespace ms
