/*
 * Keeps a label and the stored aim style in step: Start shows what is stored, and each Click
 * writes the other style and its label together.
 */
#include "match/ChangeAim.h"

#include "match/AimStyleScript.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Text.h"

namespace ms::match {

namespace {
constexpr const char* kFreeAimLabel = "FREE AIM";
constexpr const char* kFixedAimLabel = "FIXED AIM";
}  // namespace

void ChangeAim::Fields(FieldVisitor& v) { v.Field("text", text); }

void ChangeAim::Start() {
    const int style = engine().prefs().GetInt("aimStyle");
    // Only the exact free-aim value shows as free; an unset or unknown one shows as fixed,
    // matching how Click treats it.
    text->SetText(style == AimStyleScript::kFreeAim ? kFreeAimLabel : kFixedAimLabel);
}

void ChangeAim::Click() {
    PreferenceStore& prefs = engine().prefs();
    // A style never chosen (0) plays as fixed, so the first click turns it to free.
    if (prefs.GetInt("aimStyle") == AimStyleScript::kFreeAim) {
        prefs.SetInt("aimStyle", AimStyleScript::kFixedAim);
        text->SetText(kFixedAimLabel);
    } else {
        prefs.SetInt("aimStyle", AimStyleScript::kFreeAim);
        text->SetText(kFreeAimLabel);
    }
}

}  // namespace ms::match
