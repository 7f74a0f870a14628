#pragma once
// Removes its entity in the first frame in which it is seven seconds old.

#include "platform/core/Behaviour.h"

namespace ms::match {

class AutoDestroy : public Behaviour {
public:
    float time = 0.0f;  ///< age in seconds

    void Fields(FieldVisitor& v) override;
    void Start() override { time = 0.0f; }
    void Update() override;
};

}  // namespace ms::match
