/*
 * Builds a text label entity and animates it until it destroys itself. Create fills in the label
 * and the behaviour; Start remembers the position and the label's alpha, and Apply computes each
 * pose from these and the age, so nothing accumulates between frames.
 */
#include "platform/kit/PopupText.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/KitSystem.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/TextLabel.h"

namespace ms::kit {

namespace {
constexpr int kSortingOrder = 25000;
constexpr float kSwellSeconds = 0.12f;
}  // namespace

Entity& PopupText::Create(Engine& engine, std::string text, Vec3 position, Color color, float fontSize, float seconds) {
    const float scale = KitSystem::Of(engine).effectScale();
    Entity& e = engine.scene().CreateEntity("Popup Text");
    e.transform().SetPosition(position);
    e.AddComponent<MeshFilter>();
    e.AddComponent<MeshRenderer>().sortingOrder = kSortingOrder;
    auto& label = e.AddComponent<TextLabel>();
    label.text = std::move(text);
    label.color = color;
    label.fontSize = fontSize;
    label.bold = true;
    // The effect scale goes into the label and the rise, not the transform, whose local scale
    // Apply overwrites.
    label.worldUnitsPerPoint = 0.1f * scale;
    auto& popup = e.AddComponent<PopupText>();
    popup.duration = seconds;
    popup.rise = 5.0f * scale;
    return e;
}

void PopupText::Fields(FieldVisitor& v) {
    v.Field("duration", duration);
    v.Field("rise", rise);
    v.Field("age", age_);
}

void PopupText::Start() {
    start_ = transform().position();
    if (auto* label = GetComponent<TextLabel>()) alpha_ = label->color.a;
    Apply();
}

void PopupText::Update() {
    age_ += engine().time().deltaTime();
    if (age_ >= duration) {
        entity().Destroy();
        return;
    }
    Apply();
}

void PopupText::Apply() {
    const float t = duration > 0.0f ? std::clamp(age_ / duration, 0.0f, 1.0f) : 1.0f;
    // Fast at first, then slowing: t = 0.5 gives 0.75, so 3.75 of a rise of 5.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    transform().SetPosition(start_ + Vec3{0, rise * eased, 0});
    // Timed in seconds, not as a share of the duration: at age 0.06 the scale is 0.8 for short and
    // long popups alike.
    const float swell = age_ < kSwellSeconds ? 0.6f + 0.4f * age_ / kSwellSeconds : 1.0f;
    transform().SetLocalScale({swell, swell, 1});
    if (auto* label = GetComponent<TextLabel>()) {
        // Multiplies the alpha the label started with, so a translucent colour stays so; t = 5/6
        // gives half of it.
        const float fade = t < 2.0f / 3.0f ? 1.0f : (1.0f - t) * 3.0f;
        label->color.a = alpha_ * fade;
    }
}

}  // namespace ms::kit
