#pragma once
// Removes its entity `seconds` of game time after its first frame: the end of short-lived effects
// (impacts, slashes) spawned from the asset table's templates.

#include "platform/core/Behaviour.h"
#include "platform/core/FieldVisitor.h"

namespace ms {

class EffectLifetime final : public Behaviour {
public:
    float seconds = 0.5f;

    void Fields(FieldVisitor& v) override {
        v.Field("seconds", seconds);
        v.Field("age", age_);
    }
    void Update() override;

private:
    float age_ = 0.0f;
};

}  // namespace ms
