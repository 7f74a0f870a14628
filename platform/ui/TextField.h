#pragma once
// A one-line text field. A click (or tap) on it gives it the keyboard with the whole text selected, as an
// address bar does: what is typed (or pasted) first replaces it, Backspace first clears it; after that
// typing adds at the end and Backspace takes the last character away. Enter runs its "onSubmit" bindings
// and gives the keyboard up, as do Escape and a click elsewhere. Its `label` shows the text with a
// blinking caret while it has the keyboard, and the placeholder while it is empty. One field at a time
// has the keyboard.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiAction.h"

namespace ms {

class Engine;
class Text;

class TextField final : public Behaviour, public PointerClickHandler {
public:
    std::string text;
    std::string placeholder;
    Ref<Text> label;
    /// Bytes of UTF-8 the field holds at most; typing and pastes beyond it are cut off.
    int maxLength = 2048;
    Color textColor = Color::White();
    Color placeholderColor{1.0f, 1.0f, 1.0f, 0.45f};
    /// The text's colour while it is all selected.
    Color selectedColor{0.55f, 0.78f, 1.0f, 1.0f};
    UiAction onSubmit{"onSubmit"};

    bool IsFocused() const;
    /// True from a click until the first edit: that edit replaces the whole text.
    bool IsAllSelected() const { return IsFocused() && allSelected_; }
    void Focus();
    void Blur();
    /// Replaces the text (cut to maxLength) and shows it.
    void SetText(std::string value);
    /// The field that has the keyboard; empty when none has.
    static Ref<TextField> Focused() { return focused_; }
    /// True while a field has the keyboard and in the frame one gave it up, so that the keys a field took
    /// (letters, Enter, Escape) are not also taken by the scene, whichever of them runs first.
    static bool IsTyping(Engine& engine);

    void OnPointerClick(const PointerEvent& e) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    void Show();

    bool allSelected_ = false;
    static Ref<TextField> focused_;
    static long long blurredInFrame_;
};

}  // namespace ms
