#pragma once
// A warning near the mouse pointer: a text on a red panel, shown for a time (2 seconds unless told),
// following the pointer and kept on screen, fading out over its last quarter second. A new warning
// replaces the one showing. The panel catches no pointers. The scene-wide instance is a canvas of its
// own, drawn over every other, made on first use; its time runs on unscaled seconds, so a paused game
// still sees it go.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ms {

class Engine;
class RectTransform;
class Text;
class UiImage;

namespace kit {

class WarningTooltip final : public Behaviour {
public:
    static constexpr float kDefaultSeconds = 2.0f;

    /// Shows `text` as a warning for `seconds` through the scene's instance.
    static void Show(Engine& engine, std::string text, float seconds = kDefaultSeconds);
    static WarningTooltip& Instance(Engine& engine);

    void ShowWarning(std::string text, float seconds = kDefaultSeconds);
    void Hide();
    bool IsShown() const { return remaining_ > 0.0f; }
    const std::string& text() const { return text_; }
    float remaining() const { return remaining_; }

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Update() override;

private:
    void Place();

    std::string text_;
    float remaining_ = 0.0f;
    Ref<RectTransform> panel_;
    Ref<UiImage> background_;
    Ref<Text> label_;
};

}  // namespace kit
}  // namespace ms
