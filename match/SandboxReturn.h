#pragma once
// The way back from a demo scene opened through the sandbox picker: a BACK button in the top-left corner
// and Escape (or a phone's back button) load the start menu with the picker open. It moves over to the
// demo scene and goes when it has brought the player back. In a scene with its own pause menu, Escape
// stays that menu's and only the button leads back; an Escape that lets go of a locked cursor does only that.

#include "platform/core/Behaviour.h"

namespace ms::match {

class SandboxReturn : public Behaviour {
public:
    /// The scene it leads back to.
    static constexpr const char* kMenuScene = "StartMenu";

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Update() override;

    /// Loads the start menu with the picker open, and goes with the old scene.
    void GoBack();

private:
    void BuildButton();
    bool leaving_ = false;
};

}  // namespace ms::match
