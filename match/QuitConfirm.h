#pragma once
// Escape on the start menu (a phone's back key too) asks whether to leave the game: `panel`, with YES
// (Quit) and NO (Stay); Escape or back again is NO. On the aim choice the same key goes back to the main
// panel instead, and while the sandbox list is open it is the list's to answer.

#include "platform/core/Behaviour.h"

namespace ms {
class Canvas;
}

namespace ms::match {

class SandboxPicker;

class QuitConfirm : public Behaviour {
public:
    Ref<Canvas> panel;      ///< the question, hidden until asked
    Ref<Canvas> mainPanel;  ///< the start menu's main panel
    Ref<Canvas> aimPanel;   ///< the aim choice shown after PLAY
    Ref<SandboxPicker> picker;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    void Ask();
    /// Bound to YES: the game ends after this frame.
    void Quit();
    /// Bound to NO.
    void Stay();

    bool IsAsking() const;

private:
    bool pickerWasOpen_ = false;  ///< the list was open at the end of the last frame
};

}  // namespace ms::match
