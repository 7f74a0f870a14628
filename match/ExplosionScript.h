#pragma once
// Removes a short-lived effect (an explosion) in the first frame in which it is one second old.

#include "platform/core/Behaviour.h"

namespace ms::match {

class ExplosionScript : public Behaviour {
public:
    float time = 0.0f;  ///< age in seconds

    void Fields(FieldVisitor& v) override;
    void Start() override { time = 0.0f; }
    void Update() override;
};

}  // namespace ms::match
