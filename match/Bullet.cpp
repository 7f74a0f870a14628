/*
 * Launches the bullet along its own x axis once, at its start, and ends it on contact with an
 * enemy unless it is big.
 */
#include "match/Bullet.h"

#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/physics2d/Body2D.h"

namespace ms::match {

void Bullet::Fields(FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("bigBullet", bigBullet);
}

void Bullet::Start() {
    Body2D* body = GetComponent<Body2D>();
    Ref<Body2D>(body)->SetVelocity(transform().right().xy() * speed);
}

void Bullet::Update() {
    // Repeated every frame, so the flag also takes effect when set after the spawn.
    if (bigBullet) transform().SetLocalScale({1, 1, 0});
}

void Bullet::OnCollisionEnter(const Collision2D& collision) {
    if (collision.entity->CompareTag("Enemy") && !bigBullet) entity().Destroy();
}

}  // namespace ms::match
