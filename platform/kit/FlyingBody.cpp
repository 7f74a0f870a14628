/*
 * Throws a copy of an entity: the factory clones and activates it, then attaches the component
 * with a random speed and spin. At the start it records the opacity of each renderer, and each
 * update moves, turns, slows and fades the copy until its age reaches the duration. Fading scales
 * the recorded opacities, so parts that began half transparent keep their proportion.
 */
#include "platform/kit/FlyingBody.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/KitMath.h"
#include "platform/kit/KitSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace ms::kit {

namespace {
constexpr float kDrag = 2.2f, kSpinDrag = 1.2f;

// Walks the whole hierarchy below the entity, parents before children.
void Collect(Entity& e, std::vector<Renderer*>& out) {
    for (Renderer* r : e.GetComponents<Renderer>()) out.push_back(r);
    for (Transform* child : e.transform().children()) Collect(child->entity(), out);
}
}  // namespace

Entity& FlyingBody::Create(Engine& engine, const Entity& original, Vec3 position, Vec3 direction) {
    Random& random = engine.random();
    Vec3 dir = direction.Normalized();
    if (dir == Vec3{}) dir = RandomDirectionXY(random);
    Entity& copy = engine.scene().Instantiate(original, position);
    copy.SetActive(true);
    auto& body = copy.AddComponent<FlyingBody>();
    const float scale = KitSystem::Of(engine).effectScale();
    body.direction = dir;
    body.speed = random.Range(95.0f, 125.0f) * scale;
    // It tumbles the way it flies: a body thrown to the right turns clockwise.
    body.spin = random.Range(420.0f, 720.0f) * (dir.x >= 0.0f ? -1.0f : 1.0f);
    return copy;
}

void FlyingBody::Fields(FieldVisitor& v) {
    v.Field("direction", direction);
    v.Field("speed", speed);
    v.Field("spin", spin);
    v.Field("duration", duration);
    v.Field("fadeSeconds", fadeSeconds);
    v.Field("age", age_);
}

void FlyingBody::Start() {
    std::vector<Renderer*> found;
    Collect(entity(), found);
    for (Renderer* r : found) {
        // A renderer that is no sprite and has no shared material counts as opaque.
        float alpha = 1.0f;
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(r))
            alpha = sprite->color.a;
        else if (r->sharedMaterial())
            alpha = r->sharedMaterial()->color().a;
        renderers_.push_back({Ref<Renderer>(r), alpha});
    }
}

void FlyingBody::Update() {
    const float dt = engine().time().deltaTime();
    age_ += dt;
    if (age_ >= duration) {
        entity().Destroy();
        return;
    }
    transform().Translate(direction * (speed * dt));
    Vec3 euler = transform().localEulerAngles();
    // The remainder keeps the angle from growing: 350 degrees plus 540 * 0.05 = 27 gives 377,
    // stored as 17.
    transform().SetLocalEulerAngles({euler.x, euler.y, std::fmod(euler.z + spin * dt, 360.0f)});
    // After the default 1.4 seconds the speed is down to exp(-2.2 * 1.4), about 5% of its start.
    speed *= std::exp(-kDrag * dt);
    spin *= std::exp(-kSpinDrag * dt);
    const float left = duration - age_;
    // With the defaults, at age 1.1 there are 0.3 of the 0.6 fading seconds left, so the factor is
    // 0.5.
    ApplyAlpha(fadeSeconds > 0.0f && left < fadeSeconds ? left / fadeSeconds : 1.0f);
}

void FlyingBody::ApplyAlpha(float factor) {
    for (const Faded& f : renderers_) {
        Renderer* r = f.renderer.Get();
        // A renderer may have gone since the start, so its reference is checked on each pass.
        if (!r) continue;
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(r)) {
            sprite->color.a = f.alpha * factor;
        } else {
            Material& m = r->material();
            Color c = m.color();
            m.SetColor("_Color", {c.r, c.g, c.b, f.alpha * factor});
        }
    }
}

}  // namespace ms::kit
