/*
 * Holds the kit's per-engine state: timers, shakes, world pointer and effect scale, all reset when
 * a scene unloads.
 */
#include "platform/kit/KitSystem.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"

namespace ms::kit {

KitSystem::KitSystem(Engine& engine) : Subsystem(engine), timers_(engine.log(), engine.time()), worldPointer_(engine) {}

KitSystem& KitSystem::Of(Engine& engine) { return engine.Get<KitSystem>(); }

// Zero, negative, infinite and NaN scales all become 1.
void KitSystem::SetEffectScale(float scale) { effectScale_ = std::isfinite(scale) && scale > 0.0f ? scale : 1.0f; }

void KitSystem::BeginFrame() { worldPointer_.Update(); }

void KitSystem::Animate(float dt) {
    timers_.Tick();
    shakes_.Tick(dt, engine().random());
}

void KitSystem::SceneSettings(FieldVisitor& v) {
    float scale = effectScale_;
    v.Field("kitEffectScale", scale);
    // Loaded values pass through the setter, so its range check covers them too.
    if (v.IsReading()) SetEffectScale(scale);
}

void KitSystem::OnSceneUnloading() {
    // Timer callbacks can hold scene objects, as the gallery's streak does, so they must not
    // outlive the scene.
    timers_.StopAll();
    shakes_.StopAll();
    worldPointer_.Reset();
    effectScale_ = 1.0f;
    instances_.clear();
}

}  // namespace ms::kit
