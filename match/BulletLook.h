#pragma once
// Draws a bullet as what it is: `normalArt` for a normal bullet, `bigArt` (the big gun's shell, hidden
// until then) once the guns have made it a big bullet.

#include "platform/core/Behaviour.h"

namespace ms::match {

class Bullet;

class BulletLook : public Behaviour {
public:
    Ref<Bullet> bullet;
    Ref<Entity> normalArt;
    Ref<Entity> bigArt;

    void Fields(FieldVisitor& v) override;
    void Update() override;
};

}  // namespace ms::match
