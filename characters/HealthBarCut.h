#pragma once
// A health bar that cuts what a hit took off into a separate piece, which then falls and fades
// (HealthBarCutFallDown). It shows its own health system of 100, damaged and healed by 10 through its
// "damageBtn" and "healBtn" children; the bar child "bar" is BAR_WIDTH UI units wide, filled from the left.

#include <functional>
#include <memory>

#include "characters/HealthSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ms {
class Transform;
class UiImage;
}  // namespace ms

namespace ms::characters {

class HealthBarCut : public Behaviour {
public:
    /// The width of the full bar in UI units.
    static constexpr float BAR_WIDTH = 500.0f;

    Ref<UiImage> barImage;
    /// The hidden piece every hit is copied from; a child of this entity.
    Ref<Transform> damagedBarTemplate;
    /// Created before the first frame; shared with whoever wants to damage or heal it.
    std::shared_ptr<HealthSystem> healthSystem;

    /// Sets the bar's fill amount (clamped to 0..1 by the image).
    void SetHealth(float healthNormalized);

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Start() override;

private:
    void HealthSystem_OnHealed();
    void HealthSystem_OnDamaged();
    void WireButton(const char* childName, std::function<void()> action);

    int piecesCut_ = 0;
};

}  // namespace ms::characters
