/*
 * Turns key and mouse states into a button's events, polled once per Update. Each source has its
 * own held flag, which pairs one press with one release. Leaving the held state by disabling sends
 * the release without the click.
 */
#include "platform/ui/ButtonHotkey.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace ms {

void ButtonHotkey::Fields(FieldVisitor& v) {
    v.Field("button", button);
    v.Field("key", key);
    v.Field("mouseOutsideUi", mouseOutsideUi);
}

Button& ButtonHotkey::Target() {
    if (!button.WasSet()) button = GetComponent<Button>();
    return *button;
}

void ButtonHotkey::Press() { Target().onPress.Invoke(Target(), "onPress"); }

void ButtonHotkey::Release() {
    Button& b = Target();
    b.onRelease.Invoke(b, "onRelease");
    b.onClick.Invoke(b, "onClick");
}

void ButtonHotkey::Update() {
    const Input& input = engine().input();
    if (!key.empty()) {
        const Key k = KeyFromName(key);
        if (input.GetKeyDown(k) && !keyHeld_) {
            // Set before the callbacks run, so if one of them disables this component, OnDisable
            // still sees a press to end.
            keyHeld_ = true;
            Press();
        } else if (keyHeld_ && !input.GetKey(k)) {
            keyHeld_ = false;
            Release();
        }
    }
    if (mouseOutsideUi) {
        // The UI is tested at the press alone; the release counts wherever the pointer is by then.
        if (input.GetMouseButtonDown(0) && !mouseHeld_ &&
            engine().Get<UiSystem>().Raycast(input.mousePosition()) == nullptr) {
            mouseHeld_ = true;
            Press();
        } else if (mouseHeld_ && !input.GetMouseButton(0)) {
            mouseHeld_ = false;
            Release();
        }
    }
}

void ButtonHotkey::OnDisable() {
    // A button that goes away while held must not leave its press standing (a mega gun firing on).
    if (keyHeld_ || mouseHeld_) {
        keyHeld_ = mouseHeld_ = false;
        // Reads the reference directly instead of through Target(), since the button may already
        // be gone.
        if (Button* b = button.Get()) b->onRelease.Invoke(*b, "onRelease");
    }
}

}  // namespace ms
