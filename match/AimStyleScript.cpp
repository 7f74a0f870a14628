/*
 * Both setters store the style before asking for the scene, so the choice is already in the
 * preferences when the match loads.
 */
#include "match/AimStyleScript.h"

#include "platform/core/Engine.h"

namespace ms::match {

void AimStyleScript::SetFreeAim() {
    engine().prefs().SetInt("aimStyle", kFreeAim);
    engine().LoadScene("SampleScene");
}

void AimStyleScript::SetFixedAim() {
    engine().prefs().SetInt("aimStyle", kFixedAim);
    engine().LoadScene("SampleScene");
}

int AimStyleScript::GetAimStyle() const { return engine().prefs().GetInt("aimStyle"); }

}  // namespace ms::match
