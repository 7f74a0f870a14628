/*
 * Gives the back key on the start menu one of three meanings: dismiss the question, leave the aim
 * choice, or ask whether to quit. Update picks the case, and Ask and Stay just show and hide the
 * panel that IsAsking reads.
 */
#include "match/QuitConfirm.h"

#include "match/SandboxPicker.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Canvas.h"

namespace ms::match {

void QuitConfirm::Fields(FieldVisitor& v) {
    v.Field("panel", panel);
    v.Field("mainPanel", mainPanel);
    v.Field("aimPanel", aimPanel);
    v.Field("picker", picker);
}

void QuitConfirm::Start() { panel->SetEnabled(false); }

bool QuitConfirm::IsAsking() const { return panel && panel->enabled(); }

void QuitConfirm::Update() {
    const Input& input = engine().input();
    const bool back = input.GetKeyDown(Key::Escape) || input.GetKeyDown(Key::Back);
    // The list closes itself on the same key, maybe before this runs: it was open a frame ago counts too.
    const bool listOpen = picker->IsOpen() || pickerWasOpen_;
    // Stored before the early return, so that it is refreshed in frames without a key press too.
    pickerWasOpen_ = picker->IsOpen();
    if (!back || listOpen) return;
    // Tested first, so that an open question takes the key even if the aim choice is enabled.
    if (IsAsking()) {
        Stay();
    } else if (aimPanel->enabled()) {
        aimPanel->SetEnabled(false);
        mainPanel->SetEnabled(true);
    } else {
        Ask();
    }
}

void QuitConfirm::Ask() { panel->SetEnabled(true); }

void QuitConfirm::Quit() { engine().RequestQuit(); }

void QuitConfirm::Stay() { panel->SetEnabled(false); }

}  // namespace ms::match
