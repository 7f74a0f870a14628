#pragma once
// Makes an impact effect hurt: on its first frame it damages the nearest living kit enemy within `radius`
// of where it appeared by `damage` (knocked back along the strike, from the most recent PlayerPunch), and
// credits the strike to that player's BrawlerPlayer when it has one. One impact hurts once.

#include "platform/core/Behaviour.h"
#include "platform/core/FieldVisitor.h"

namespace ms::characters {

class ImpactDamage final : public Behaviour {
public:
    int damage = 34;
    float radius = 12.0f;

    bool hasStruck() const { return struck_; }

    void Fields(FieldVisitor& v) override;
    void Start() override;

private:
    bool struck_ = false;
};

}  // namespace ms::characters
