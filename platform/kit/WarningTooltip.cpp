/*
 * Shows one timed message on a panel that follows the pointer. ShowWarning sets the text and the
 * time left, Update counts that time down, and both call Place, which sizes, moves and fades the
 * panel. remaining_ decides whether the warning is shown, and the panel's active state is kept in
 * step with it. OnCreate must have run first, since the other methods use the panel, image and
 * label it makes.
 */
#include "platform/kit/WarningTooltip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/KitSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace ms::kit {

namespace {
constexpr int kCanvasOrder = 30000;
constexpr float kFadeSeconds = 0.25f;
constexpr Vec2 kPadding{26, 16};
constexpr Vec2 kFromPointer{18, -22};  // below and to the right of the pointer's tip
constexpr Color kPanel{0.55f, 0.06f, 0.08f, 0.94f};
}  // namespace

void WarningTooltip::Show(Engine& engine, std::string text, float seconds) {
    Instance(engine).ShowWarning(std::move(text), seconds);
}

WarningTooltip& WarningTooltip::Instance(Engine& engine) {
    return SceneInstance<WarningTooltip>(engine, [&]() -> WarningTooltip& {
        Entity& root = engine.scene().CreateEntity("Kit Warning Tooltip");
        root.AddComponent<Canvas>().sortingOrder = kCanvasOrder;
        return root.AddComponent<WarningTooltip>();
    });
}

void WarningTooltip::OnCreate() {
    Entity& panel = scene().CreateEntity("Panel", &transform());
    auto& rect = panel.AddComponent<RectTransform>();
    // Anchored at the canvas's lower left with the pivot at the panel's upper left:
    // anchoredPosition is thus the panel's top-left corner, which the limits in Place rely on.
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0, 1};
    auto& image = panel.AddComponent<UiImage>();
    image.SetSprite(engine().assets().Get<Sprite>("ui/rounded"));
    image.sliceBorder = 24;
    image.sliceScale = 0.4f;
    image.color = kPanel;
    image.raycastTarget = false;
    Entity& textEntity = scene().CreateEntity("Text", &panel.transform());
    auto& textRect = textEntity.AddComponent<RectTransform>();
    // Anchors in opposite corners and no extra size stretch the text over the panel, whatever size
    // Place gives it.
    textRect.anchorMin = {0, 0};
    textRect.anchorMax = {1, 1};
    textRect.sizeDelta = {0, 0};
    auto& label = textEntity.AddComponent<Text>();
    label.fontSize = 20;
    label.bold = true;
    label.alignment = TextAlignment::MiddleCenter;
    label.color = {1, 0.95f, 0.9f, 1};
    panel_ = rect;
    background_ = image;
    label_ = label;
    panel.SetActive(false);
}

void WarningTooltip::ShowWarning(std::string text, float seconds) {
    text_ = std::move(text);
    // NaN or infinity gives the default time; a negative time becomes 0, which hides the panel.
    remaining_ = std::isfinite(seconds) ? std::max(seconds, 0.0f) : kDefaultSeconds;
    label_->text = text_;
    panel_->entity().SetActive(remaining_ > 0.0f);
    Place();
}

void WarningTooltip::Hide() {
    remaining_ = 0.0f;
    panel_->entity().SetActive(false);
}

void WarningTooltip::Update() {
    if (remaining_ <= 0.0f) return;
    remaining_ -= engine().time().unscaledDeltaTime();
    if (remaining_ <= 0.0f) {
        Hide();
        return;
    }
    Place();
}

void WarningTooltip::Place() {
    Text& label = *label_;
    RectTransform& panel = *panel_;
    const Vec2 size{label.preferredWidth() + kPadding.x, label.preferredHeight() + kPadding.y};
    panel.sizeDelta = size;
    const Canvas* canvas = GetComponent<Canvas>();
    Vec2 at = canvas ? canvas->ScreenToCanvas(engine().input().pointerPosition()) : Vec2{};
    at += kFromPointer;
    if (canvas) {
        const Vec2 room = canvas->size();
        // On a canvas 800 wide a panel of 200 starts at 600 at most. The inner max keeps the upper
        // limit from falling below the lower one when the panel is larger than the canvas, as
        // clamp requires.
        at.x = std::clamp(at.x, 0.0f, std::max(0.0f, room.x - size.x));
        at.y = std::clamp(at.y, size.y, std::max(size.y, room.y));
    }
    panel.anchoredPosition = at;
    // With 0.1 s left the fade is 0.4. Above 0.25 s it is 1, so a new warning also undoes the
    // fading of the one before.
    const float fade = std::min(1.0f, remaining_ / kFadeSeconds);
    background_->color = {kPanel.r, kPanel.g, kPanel.b, kPanel.a * fade};
    label.color.a = fade;
}

void WarningTooltip::Fields(FieldVisitor& v) {
    v.Field("text", text_);
    v.Field("remaining", remaining_);
}

}  // namespace ms::kit
