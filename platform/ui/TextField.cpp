#include "platform/ui/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ms {

Ref<TextField> TextField::focused_;
long long TextField::blurredInFrame_ = -1;

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

/// `text` without control characters (a paste may hold line breaks and tabs; a field is one line).
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7f)
            out += c;
        else if (c == '\t' || c == '\n')
            out += ' ';
    }
    return out;
}

/// Cuts `text` to at most `bytes`, never inside a UTF-8 character.
void CutTo(std::string& text, size_t bytes) {
    if (text.size() <= bytes) return;
    size_t cut = bytes;
    while (cut > 0 && IsContinuationByte(text[cut])) --cut;
    text.resize(cut);
}

void EraseLastCharacter(std::string& text) {
    while (!text.empty() && IsContinuationByte(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
}

}  // namespace

bool TextField::IsFocused() const { return focused_.Get() == this; }

void TextField::Focus() {
    focused_ = Ref<TextField>(this);
    allSelected_ = !text.empty();
    Show();
}

void TextField::Blur() {
    if (IsFocused()) {
        focused_.Reset();
        blurredInFrame_ = engine().time().frameCount();
    }
    Show();
}

bool TextField::IsTyping(Engine& engine) { return focused_ || blurredInFrame_ == engine.time().frameCount(); }

void TextField::SetText(std::string value) {
    text = Printable(value);
    CutTo(text, static_cast<size_t>(std::max(maxLength, 0)));
    Show();
}

void TextField::OnPointerClick(const PointerEvent& e) {
    if (e.button == PointerButton::Left) Focus();
}

void TextField::Start() { Show(); }

void TextField::Update() {
    if (!IsFocused()) return;
    Input& input = engine().input();
    if (!input.typedText().empty()) {
        if (allSelected_) text.clear();
        allSelected_ = false;
        text += Printable(input.typedText());
        CutTo(text, static_cast<size_t>(std::max(maxLength, 0)));
    }
    if (input.GetKeyDown(Key::Backspace)) {
        if (allSelected_)
            text.clear();
        else
            EraseLastCharacter(text);
        allSelected_ = false;
    }
    if (input.GetKeyDown(Key::Enter)) {
        Blur();
        onSubmit.Invoke(*this, "onSubmit");
        return;
    }
    if (input.GetKeyDown(Key::Escape)) return Blur();
    // A press anywhere but on the field gives the keyboard up.
    RectTransform* rect = GetComponent<RectTransform>();
    bool pressedElsewhere = input.GetMouseButtonDown(0) && rect && !rect->ContainsScreenPoint(input.mousePosition());
    for (const Touch& t : input.touches())
        if (t.began && rect && !rect->ContainsScreenPoint(t.position)) pressedElsewhere = true;
    if (pressedElsewhere) return Blur();
    Show();
}

void TextField::OnDisable() { Blur(); }

void TextField::Show() {
    Text* shown = label.Get();
    if (!shown) return;
    if (text.empty() && !IsFocused()) {
        shown->SetText(placeholder);
        shown->color = placeholderColor;
        return;
    }
    std::string visible = text;
    if (IsFocused()) {
        // Half a second on, half a second off, on unscaled time so a paused game still blinks.
        bool caretOn = std::fmod(engine().time().unscaledTime(), 1.0) < 0.5;
        visible += caretOn ? "|" : " ";
    }
    shown->SetText(visible);
    // A long text shows its end, where typing happens: guess the part that fits from the full width, then
    // trim by tenths (measuring is a layout of the whole text, too dear to repeat per character).
    RectTransform* rect = shown->entity().GetComponent<RectTransform>();
    float width = rect ? rect->size().x : 0.0f;
    float full = shown->preferredWidth();
    if (width > 0.0f && full > width) {
        size_t keep = static_cast<size_t>(static_cast<float>(visible.size()) * (width / full) * 0.9f);
        std::string tail = visible.substr(visible.size() - std::min(keep, visible.size()));
        auto trimFront = [&](size_t bytes) {
            tail.erase(0, std::min(bytes, tail.size()));
            while (!tail.empty() && IsContinuationByte(tail.front())) tail.erase(0, 1);
        };
        trimFront(0);
        shown->SetText("..." + tail);
        while (tail.size() > 1 && shown->preferredWidth() > width) {
            trimFront(std::max<size_t>(1, tail.size() / 10));
            shown->SetText("..." + tail);
        }
    }
    shown->color = IsAllSelected() ? selectedColor : textColor;
}

void TextField::Fields(FieldVisitor& v) {
    v.Field("text", text);
    v.Field("placeholder", placeholder);
    v.Field("label", label);
    v.Field("maxLength", maxLength);
    v.Field("textColor", textColor);
    v.Field("placeholderColor", placeholderColor);
    v.Field("onSubmit", onSubmit.bindings);
    v.Field("selectedColor", selectedColor);
    if (!v.IsReading()) {
        bool focused = IsFocused(), selected = IsAllSelected();
        v.Field("isFocused", focused);
        v.Field("isAllSelected", selected);
    }
}

}  // namespace ms
