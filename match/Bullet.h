#pragma once
// A bullet of the marine's guns: flies along its own x axis at `speed` and vanishes on hitting an enemy,
// unless it is a big bullet.

#include "platform/core/Behaviour.h"

namespace ms::match {

class Bullet : public Behaviour {
public:
    float speed = 10.0f;     ///< world units per second
    bool bigBullet = false;  ///< drawn at scale 1 and never stopped by an enemy

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision2D& collision) override;
};

}  // namespace ms::match
