#pragma once
// Screen shake: the camera's view jumps each frame by a random offset in the x-y plane whose length is the
// shake's intensity (world units), falling linearly to 0 over its duration (game seconds). Overlapping
// shakes of one camera do not add up: the strongest one left decides. The shake is the camera's
// `viewOffset`, never its transform, and is exactly zero again once the last shake has ended.

#include <vector>

#include "platform/core/Ref.h"

namespace ms {

class Camera;
class Engine;
class Random;

namespace kit {

class CameraShake {
public:
    /// Shakes the main camera; nothing happens without one, or for an intensity or duration of 0 or less.
    static void Shake(Engine& engine, float intensity, float seconds);

    /// Starts shaking `camera`.
    void Add(Camera& camera, float intensity, float seconds);
    /// Sets this frame's offsets and advances every shake by `dt`.
    void Tick(float dt, Random& random);
    /// Ends every shake, putting the cameras back.
    void StopAll();
    bool IsShaking(const Camera& camera) const;
    size_t shakeCount() const { return shakes_.size(); }

private:
    struct Shaking {
        Ref<Camera> camera;
        float intensity;
        float duration;
        float elapsed = 0.0f;
    };
    std::vector<Shaking> shakes_;
};

}  // namespace kit
}  // namespace ms
