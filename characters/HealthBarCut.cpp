#include "characters/HealthBarCut.h"

#include "characters/HealthBarCutFallDown.h"

#include <string>

#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/kit/ClickHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace ms::characters {

void HealthBarCut::Fields(FieldVisitor& v) {
    v.Field("barImage", barImage);
    v.Field("damagedBarTemplate", damagedBarTemplate);
    // The record is the behaviour's own, made before the first frame: dumped, never read from scene data.
    if (healthSystem && !v.IsReading()) v.Field("healthSystem", *healthSystem);
    v.Field("piecesCut", piecesCut_);
}

void HealthBarCut::OnCreate() {
    if (Transform* bar = transform().Find("bar")) barImage = bar->entity().GetComponent<UiImage>();
    damagedBarTemplate = transform().Find("damagedBarTemplate");
}

void HealthBarCut::Start() {
    healthSystem = std::make_shared<HealthSystem>(100);
    SetHealth(healthSystem->GetHealthNormalized());
    healthSystem->OnDamaged.Subscribe(*this, [this](HealthSystem*, const NoArgs&) { HealthSystem_OnDamaged(); });
    healthSystem->OnHealed.Subscribe(*this, [this](HealthSystem*, const NoArgs&) { HealthSystem_OnHealed(); });
    // The buttons hold the record itself: a click after this bar is gone still changes a live health system.
    WireButton("damageBtn", [health = healthSystem] { health->Damage(10); });
    WireButton("healBtn", [health = healthSystem] { health->Heal(10); });
}

void HealthBarCut::WireButton(const char* childName, std::function<void()> action) {
    Transform* child = transform().Find(childName);
    Ref<kit::ClickHandler> handler = child ? child->entity().GetComponent<kit::ClickHandler>() : nullptr;
    handler->leftClickAction = std::move(action);
}

void HealthBarCut::SetHealth(float healthNormalized) { barImage->SetFillAmount(healthNormalized); }

void HealthBarCut::HealthSystem_OnHealed() { SetHealth(healthSystem->GetHealthNormalized()); }

void HealthBarCut::HealthSystem_OnDamaged() {
    const float fillBefore = barImage->fillAmount();
    SetHealth(healthSystem->GetHealthNormalized());
    const float fillAfter = barImage->fillAmount();

    Entity& piece = scene().Instantiate(damagedBarTemplate->entity(), &transform());
    // Named apart from the template, so the dump's paths and references lead to the piece itself.
    piece.name = "damagedBar" + std::to_string(piecesCut_ + 1);
    piece.SetActive(true);
    Ref<RectTransform> rect = piece.GetComponent<RectTransform>();
    rect->anchoredPosition = {fillAfter * BAR_WIDTH, rect->anchoredPosition.y};
    Ref<UiImage> image = piece.GetComponent<UiImage>();
    image->SetFillAmount(fillBefore - fillAfter);
    piece.AddComponent<HealthBarCutFallDown>();
    ++piecesCut_;
}

}  // namespace ms::characters
