#pragma once
// The menu's aim-style toggle: its label shows the stored style ("FREE AIM" for 1, "FIXED AIM" for
// anything else) and each click swaps the stored "aimStyle" between free and fixed.

#include "platform/core/Behaviour.h"

namespace ms {
class Text;
}

namespace ms::match {

class ChangeAim : public Behaviour {
public:
    Ref<Text> text;  ///< the label showing the current aim style

    void Fields(FieldVisitor& v) override;
    void Start() override;

    /// Bound to the toggle button: free aim becomes fixed, anything else becomes free.
    void Click();
};

}  // namespace ms::match
