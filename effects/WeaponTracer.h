#pragma once
// The streak of one bullet: a 6-unit-wide textured quad from the muzzle to the point shot at, which
// flickers through four 16-pixel columns of the tracer material's strip while sliding 2 units forward per
// 0.016 s tick (at most one tick a frame), and removes itself on the fourth tick. The running state lives
// on the quad's entity, so the dump shows every running tracer.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ms {
namespace kit {
class WorldMesh;
}

namespace effects {

class WeaponTracer final : public Component {
public:
    static constexpr float kWidth = 6.0f;
    static constexpr int kSortingOffset = 10000;
    static constexpr float kTick = 0.016f;
    static constexpr float kSlide = 2.0f;
    static constexpr int kTicks = 4;
    /// Texture repeats per world unit of length: once per 256.
    static constexpr float kRepeatPerUnit = 0.00390625f;

    Ref<kit::WorldMesh> worldMesh;
    Vec3 shootDir{};
    float timer = kTick;      ///< seconds until the next tick
    float framerate = kTick;  ///< seconds per tick
    int frame = 0;
    int frameBase = 0;  ///< the strip column in steps of 64 pixels

    /// Starts a tracer from `fromPosition` to `targetPosition` (world units), drawn with the scene's
    /// GameAssets.tracerMaterial; throws MissingReference when the scene has no table or no material.
    static void Create(Vec3 fromPosition, Vec3 targetPosition);

    /// One frame of the running tracer; true once it has removed itself.
    bool Tick(float frameTime);

    void Fields(FieldVisitor& v) override;
};

}  // namespace effects
}  // namespace ms
