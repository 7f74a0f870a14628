#pragma once
// Lets a desktop player work an on-screen button from the keyboard or the mouse: the key going down
// presses the button, coming up releases and clicks it. With `mouseOutsideUi`, the left mouse button
// going down where no UI element is hit does the same (shooting by clicking into the world).

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Input.h"

namespace ms {

class Button;

class ButtonHotkey final : public Behaviour {
public:
    Ref<Button> button;  ///< the button worked; the one on this entity when empty
    std::string key;     ///< a key name ("Space", "J"); empty for none
    bool mouseOutsideUi = false;

    void Fields(FieldVisitor& v) override;
    void Update() override;
    void OnDisable() override;

private:
    Button& Target();
    void Press();
    void Release();

    bool keyHeld_ = false;
    bool mouseHeld_ = false;
};

}  // namespace ms
