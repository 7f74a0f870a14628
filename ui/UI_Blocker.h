#pragma once
// A cover over the whole of its parent (stretch its anchors to the parent's edges): hidden from the
// start, and when shown it is drawn above its siblings and catches the clicks meant for them.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ms {

class UI_Blocker final : public Behaviour {
public:
    /// The most recently created blocker.
    static Ref<UI_Blocker> instance;

    static void Show_Static();
    static void Hide_Static();

    /// The same, as actions a button in scene data can name.
    void Show() { Show_Static(); }
    void Hide() { Hide_Static(); }

    void OnCreate() override;
};

}  // namespace ms
