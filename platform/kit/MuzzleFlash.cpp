/*
 * Spawns a short-lived sprite entity and animates it until it destroys itself. Both Show overloads
 * only choose an angle and hand it to Make, which sets the scale before the behaviour starts,
 * because Start takes the scale it finds as the base. Update then ages the flash, and Apply
 * derives size and opacity from that age.
 */
#include "platform/kit/MuzzleFlash.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/KitArt.h"
#include "platform/kit/KitMath.h"
#include "platform/kit/KitSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace ms::kit {

namespace {
constexpr int kSortingOrder = 20000;  // over characters and tracers' neighbours alike
}

Entity& MuzzleFlash::Show(Engine& engine, Vec3 position) {
    return Make(engine, position, engine.random().Range(0.0f, 360.0f));
}

Entity& MuzzleFlash::Show(Engine& engine, Vec3 position, Vec3 direction) {
    return Make(engine, position, AngleOfVector(direction));
}

Entity& MuzzleFlash::Make(Engine& engine, Vec3 position, float angle) {
    Entity& e = engine.scene().CreateEntity("Muzzle Flash");
    e.transform().SetPosition(position);
    e.transform().SetLocalEulerAngles({0, 0, angle});
    float scale = KitSystem::Of(engine).effectScale() * engine.random().Range(0.85f, 1.1f);
    e.transform().SetLocalScale({scale, scale, 1});
    auto& sprite = e.AddComponent<SpriteRenderer>();
    sprite.SetSprite(engine.assets().Get<Sprite>(art::kMuzzleFlash));
    sprite.sortingOrder = kSortingOrder;
    e.AddComponent<MuzzleFlash>();
    return e;
}

void MuzzleFlash::Fields(FieldVisitor& v) {
    v.Field("duration", duration);
    v.Field("age", age_);
}

void MuzzleFlash::Start() {
    baseScale_ = transform().localScale();
    Apply();
}

void MuzzleFlash::Update() {
    age_ += engine().time().deltaTime();
    if (age_ >= duration) {
        entity().Destroy();
        return;
    }
    Apply();
}

// Works from the base scale and the age, so repeated calls do not compound. At age 0.03 of 0.06, t
// is 0.5, the size 1.05 times the base and alpha 0.75. A duration of zero skips the division and
// gives t = 1, fully transparent.
void MuzzleFlash::Apply() {
    const float t = duration > 0.0f ? std::clamp(age_ / duration, 0.0f, 1.0f) : 1.0f;
    const float s = 0.8f + 0.5f * t;
    transform().SetLocalScale({baseScale_.x * s, baseScale_.y * s, baseScale_.z});
    if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->color.a = 1.0f - t * t;
}

}  // namespace ms::kit
