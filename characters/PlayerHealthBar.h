#pragma once
// Shows a health system given at run time (a player's) on a bar filled from the left, and cuts every loss
// off the bar as a piece that rests, falls and fades (HealthBarCutFallDown), as the cut health bar does for
// its own health. Children: "bar" (the fill image, HealthBarCut::BAR_WIDTH wide) and the hidden
// "damagedBarTemplate".

#include <memory>

#include "characters/HealthSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ms {
class Transform;
class UiImage;
}  // namespace ms

namespace ms::characters {

class PlayerHealthBar : public Behaviour {
public:
    Ref<UiImage> barImage;
    Ref<Transform> damagedBarTemplate;

    /// Shows `healthSystem` from now on (its current fraction, then every change).
    void Show(std::shared_ptr<HealthSystem> healthSystem);
    const std::shared_ptr<HealthSystem>& healthSystem() const { return health_; }

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;

private:
    void HealthSystem_OnChanged();
    void HealthSystem_OnDamaged();

    std::shared_ptr<HealthSystem> health_;
    int piecesCut_ = 0;
};

}  // namespace ms::characters
