#pragma once
// A body thrown off by a blow: a copy of a template that flies off in a direction, slowing down, turns
// over as it goes and fades out over its last `fadeSeconds`; after `duration` game seconds its entity
// removes itself. It fades every sprite and mesh renderer in the copy.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ms {

class Engine;
class Entity;
class Renderer;

namespace kit {

class FlyingBody final : public Behaviour {
public:
    Vec3 direction{1, 0, 0};
    float speed = 110.0f;  ///< world units per second at the start
    float spin = 540.0f;   ///< degrees per second at the start, counter-clockwise
    float duration = 1.4f;
    float fadeSeconds = 0.6f;

    /// A copy of `original` (a template or a scene entity, shown even if the original is hidden) at
    /// `position`, flying along `direction` (zero: a random direction).
    static Entity& Create(Engine& engine, const Entity& original, Vec3 position, Vec3 direction);

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    void ApplyAlpha(float factor);

    struct Faded {
        Ref<Renderer> renderer;
        float alpha;
    };
    std::vector<Faded> renderers_;
    float age_ = 0.0f;
};

}  // namespace kit
}  // namespace ms
