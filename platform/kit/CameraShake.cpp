#include "platform/kit/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/kit/KitMath.h"
#include "platform/kit/KitSystem.h"
#include "platform/render/Camera.h"

namespace ms::kit {

void CameraShake::Shake(Engine& engine, float intensity, float seconds) {
    if (Camera* camera = Camera::Main(engine)) KitSystem::Of(engine).shakes().Add(*camera, intensity, seconds);
}

void CameraShake::Add(Camera& camera, float intensity, float seconds) {
    if (!(intensity > 0.0f) || !(seconds > 0.0f) || !std::isfinite(intensity) || !std::isfinite(seconds)) return;
    shakes_.push_back({Ref<Camera>(camera), intensity, seconds});
}

void CameraShake::Tick(float dt, Random& random) {
    // Shakes that ran their time last frame end first, so a shake shows for its whole duration.
    std::vector<Camera*> ended;
    for (const Shaking& s : shakes_)
        if (s.elapsed >= s.duration)
            if (Camera* camera = s.camera.Get()) ended.push_back(camera);
    std::erase_if(shakes_, [](const Shaking& s) { return !s.camera || s.elapsed >= s.duration; });
    // A camera whose last shake has ended goes back to exactly where its transform puts it.
    for (Camera* camera : ended)
        if (!IsShaking(*camera)) camera->viewOffset = {};

    // Each camera once: the strongest of its shakes, at what is left of it.
    std::vector<Camera*> cameras;
    std::vector<float> amplitude;
    for (const Shaking& s : shakes_) {
        Camera* camera = s.camera.Get();
        if (!camera) continue;
        float now = s.intensity * std::max(0.0f, 1.0f - s.elapsed / s.duration);
        auto it = std::find(cameras.begin(), cameras.end(), camera);
        if (it == cameras.end()) {
            cameras.push_back(camera);
            amplitude.push_back(now);
        } else {
            float& a = amplitude[static_cast<size_t>(it - cameras.begin())];
            a = std::max(a, now);
        }
    }
    for (size_t i = 0; i < cameras.size(); ++i) cameras[i]->viewOffset = RandomDirectionXY(random) * amplitude[i];

    for (Shaking& s : shakes_) s.elapsed += dt;
}

void CameraShake::StopAll() {
    for (const Shaking& s : shakes_)
        if (Camera* camera = s.camera.Get()) camera->viewOffset = {};
    shakes_.clear();
}

bool CameraShake::IsShaking(const Camera& camera) const {
    return std::any_of(shakes_.begin(), shakes_.end(), [&](const Shaking& s) { return s.camera.Get() == &camera; });
}

}  // namespace ms::kit
