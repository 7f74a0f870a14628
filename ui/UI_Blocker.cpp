/*
 * Switches one shared cover on and off through `instance`, which OnCreate sets before its own
 * Hide_Static call needs it.
 */
#include "ui/UI_Blocker.h"

#include "platform/core/Entity.h"
#include "platform/ui/RectTransform.h"

namespace ms {

Ref<UI_Blocker> UI_Blocker::instance;

void UI_Blocker::OnCreate() {
    instance = *this;
    auto& rect = Require<RectTransform>();
    rect.anchoredPosition = {0.0f, 0.0f};
    // With stretched anchors, a zero delta makes the size equal the parent's.
    rect.sizeDelta = {0.0f, 0.0f};
    Hide_Static();
}

void UI_Blocker::Show_Static() {
    instance->entity().SetActive(true);
    instance->transform().SetAsLastSibling();
}

void UI_Blocker::Hide_Static() { instance->entity().SetActive(false); }

}  // namespace ms
