/*
 * Keeps a fill image in step with a shared health system and turns each visible loss into a
 * falling piece. Show stores the system and subscribes to it, so the image must be set by then;
 * after that its events drive the bar. Healing only refills it, while damage also copies the
 * hidden template at the slice that was lost.
 */
#include "characters/PlayerHealthBar.h"

#include <string>

#include "characters/HealthBarCut.h"
#include "characters/HealthBarCutFallDown.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace ms::characters {

void PlayerHealthBar::Fields(FieldVisitor& v) {
    v.Field("barImage", barImage);
    v.Field("damagedBarTemplate", damagedBarTemplate);
    if (health_ && !v.IsReading()) v.Field("healthSystem", *health_);
    v.Field("piecesCut", piecesCut_);
}

void PlayerHealthBar::OnCreate() {
    if (Transform* bar = transform().Find("bar")) barImage = bar->entity().GetComponent<UiImage>();
    damagedBarTemplate = transform().Find("damagedBarTemplate");
}

void PlayerHealthBar::Show(std::shared_ptr<HealthSystem> healthSystem) {
    health_ = std::move(healthSystem);
    barImage->SetFillAmount(health_->GetHealthNormalized());
    health_->OnHealed.Subscribe(*this, [this](HealthSystem*, const NoArgs&) { HealthSystem_OnChanged(); });
    health_->OnDamaged.Subscribe(*this, [this](HealthSystem*, const NoArgs&) { HealthSystem_OnDamaged(); });
}

void PlayerHealthBar::HealthSystem_OnChanged() { barImage->SetFillAmount(health_->GetHealthNormalized()); }

void PlayerHealthBar::HealthSystem_OnDamaged() {
    const float fillBefore = barImage->fillAmount();
    barImage->SetFillAmount(health_->GetHealthNormalized());
    const float fillAfter = barImage->fillAmount();
    if (!(fillBefore > fillAfter)) return;  // a hit at zero health leaves nothing to cut
    Entity& piece = scene().Instantiate(damagedBarTemplate->entity(), &transform());
    piece.name = "damagedBar" + std::to_string(piecesCut_ + 1);
    // The template is hidden, so its copy has to be switched on.
    piece.SetActive(true);
    Ref<RectTransform> rect = piece.GetComponent<RectTransform>();
    // A fill that drops from 0.8 to 0.5 puts the piece at 0.5 of BAR_WIDTH, where the remaining
    // bar now ends, with a fill of 0.3; the template's height on the bar is kept.
    rect->anchoredPosition = {fillAfter * HealthBarCut::BAR_WIDTH, rect->anchoredPosition.y};
    Ref<UiImage> image = piece.GetComponent<UiImage>();
    image->SetFillAmount(fillBefore - fillAfter);
    piece.AddComponent<HealthBarCutFallDown>();
    ++piecesCut_;
}

}  // namespace ms::characters
