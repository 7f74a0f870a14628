/*
 * Caption turns the guns' mode flags into a text, and Update hides the panel when that text is
 * empty, otherwise refreshing label and icon. Both test mega, then spread, then big; the two
 * orders must stay alike, or the caption could name one mode beside another's icon.
 */
#include "match/GunModeDisplay.h"

#include "match/ShootingScript.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace ms::match {

void GunModeDisplay::Fields(FieldVisitor& v) {
    v.Field("shootingScript", shootingScript);
    v.Field("panel", panel);
    v.Field("icon", icon);
    v.Field("label", label);
    v.Field("spreadIcon", spreadIcon);
    v.Field("megaIcon", megaIcon);
    v.Field("bigIcon", bigIcon);
}

std::string GunModeDisplay::Caption(const ShootingScript& guns) {
    // In the order the guns test the modes: the spread shot wins over the big gun.
    if (guns.megaGun) return "MEGA \u00D7" + std::to_string(guns.megaGunRemainging);
    if (guns.spreader) return "SPREAD \u00D7" + std::to_string(guns.spreaderReamining);
    if (guns.bigGun) return "BIG \u00D7" + std::to_string(guns.bigGunReamining);
    return {};
}

// Refreshes at once, so a panel left active in the scene does not wait for the first Update.
void GunModeDisplay::Start() { Update(); }

void GunModeDisplay::Update() {
    const ShootingScript& guns = *shootingScript;
    const std::string caption = Caption(guns);
    if (panel->activeSelf() != !caption.empty()) panel->SetActive(!caption.empty());
    if (caption.empty()) return;
    label->SetText(caption);
    const Asset<Sprite>& sprite = guns.megaGun ? megaIcon : (guns.spreader ? spreadIcon : bigIcon);
    if (icon->sprite.ptr != sprite.ptr) icon->sprite = sprite;
}

}  // namespace ms::match
