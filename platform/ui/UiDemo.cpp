/*
 * Drives the demo's bar from frame time and keeps the counter's text in step with `clicks`, which
 * is a field and so may start above zero.
 */
#include "platform/ui/UiDemo.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace ms {

void UiDemo::CountClick() {
    ++clicks;
    counterText->SetText("Clicks: " + std::to_string(clicks));
}

void UiDemo::Start() {
    if (Text* t = counterText.Get()) t->SetText("Clicks: " + std::to_string(clicks));
}

void UiDemo::Update() {
    // The phase wraps at 2, so 1.5 shows 2 - 1.5 = 0.5, half full and emptying.
    phase_ = std::fmod(phase_ + fillSpeed * engine().time().deltaTime(), 2.0f);
    bar->SetFillAmount(phase_ <= 1.0f ? phase_ : 2.0f - phase_);
}

void UiDemo::Fields(FieldVisitor& v) {
    v.Field("bar", bar);
    v.Field("counterText", counterText);
    v.Field("fillSpeed", fillSpeed);
    v.Field("clicks", clicks);
    v.Field("phase", phase_);
}

}  // namespace ms
