#include "match/SandboxReturn.h"

#include "match/PauseMenu.h"
#include "match/SandboxPicker.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiImage.h"

namespace ms::match {

void SandboxReturn::Fields(FieldVisitor& v) { v.Field("leaving", leaving_); }

void SandboxReturn::OnCreate() {
    entity().KeepAcrossLoads();
    BuildButton();
}

void SandboxReturn::BuildButton() {
    Entity& canvasEntity = scene().CreateEntity("Canvas", &entity().transform());
    auto& canvas = canvasEntity.AddComponent<Canvas>();
    // Above the demo's own panels, which use small sorting orders.
    canvas.sortingOrder = 50;

    Entity& back = scene().CreateEntity("Back", &canvasEntity.transform());
    auto& rt = back.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.0f, 1.0f};
    rt.anchoredPosition = {16.0f, -16.0f};
    rt.sizeDelta = {150.0f, 56.0f};
    auto& image = back.AddComponent<UiImage>();
    image.SetSprite(engine().assets().Get<Sprite>("art/match/button"));
    image.sliceBorder = 40.0f;
    image.sliceScale = 0.5f;
    auto& button = back.AddComponent<Button>();
    button.onClick.AddListener(*this, [this] { GoBack(); });

    Entity& labelEntity = scene().CreateEntity("Label", &back.transform());
    auto& lrt = labelEntity.AddComponent<RectTransform>();
    lrt.anchorMin = {0.0f, 0.0f};
    lrt.anchorMax = {1.0f, 1.0f};
    lrt.sizeDelta = {0.0f, 0.0f};
    auto& label = labelEntity.AddComponent<Text>();
    label.text = "\u25C0 BACK";
    label.fontSize = 24.0f;
    label.bold = true;
    label.alignment = TextAlignment::MiddleCenter;
}

void SandboxReturn::Update() {
    if (leaving_) return;
    const Input& input = engine().input();
    if (!input.GetKeyDown(Key::Escape) && !input.GetKeyDown(Key::Back)) return;
    // An Escape that let go of a locked cursor (mouse look) did only that; the next one leads back.
    if (input.IsCursorReleasedThisFrame()) return;
    // A scene with a pause menu answers Escape itself; its BACK button still leads here. An Escape that a
    // text field took gives the field's keyboard up, nothing more.
    if (!scene().FindAll<PauseMenu>().empty() || TextField::IsTyping(engine())) return;
    GoBack();
}

void SandboxReturn::GoBack() {
    if (leaving_) return;
    leaving_ = true;
    SandboxPicker::ReopenOnNextStart();
    engine().time().timeScale = 1.0f;
    entity().Destroy();
    engine().LoadScene(kMenuScene);
}

}  // namespace ms::match
