#pragma once
/// Marks where the left mouse button was last pressed in the world (z = 0): the marker jumps there and
/// pulses from `pulseScale` times its size down to its size in `pulseTime` seconds, then waits; once every
/// walker it watches stands within `arrivalRadius` world units of it, it fades out in `fadeTime` seconds.
/// A click outside [areaMin, areaMax] (the ground the walkers may stand on) is marked at its nearest point.

#include <vector>

#include "platform/core/Behaviour.h"

namespace ms {
class SpriteRenderer;
}

namespace ms::characters {

class ClickMarker final : public Behaviour {
public:
    std::vector<Ref<Transform>> walkers;       ///< the characters sent to the marked point
    std::vector<Ref<SpriteRenderer>> sprites;  ///< the pictures that fade (a ring and a dot)
    float pulseTime = 0.3f;
    float pulseScale = 1.8f;
    float arrivalRadius = 1.5f;
    float fadeTime = 0.4f;
    Vec2 areaMin{-1e6f, -1e6f};
    Vec2 areaMax{1e6f, 1e6f};

    /// Marks `point` (flattened to z = 0, brought into the area) as if it had just been clicked.
    void Mark(Vec3 point);
    int clicks() const { return clicks_; }
    bool IsShown() const { return shown_; }

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    bool AllArrived() const;
    void Show(float scale, float alpha);

    Vec3 baseScale_{1.0f, 1.0f, 1.0f};
    float sinceClick_ = 0.0f;
    float fade_ = 0.0f;  ///< seconds the fade-out has run
    int clicks_ = 0;
    bool shown_ = false;
};

}  // namespace ms::characters
