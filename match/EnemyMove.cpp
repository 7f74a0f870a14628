/*
 * Walks an enemy along its own x axis and turns it by rotating the entity, so the same speed
 * carries it either way. Update does the walking and the ground probe, while the physics callbacks
 * deal with neighbours and death. Deaths by contact go through RunDeathExplosion, where
 * explosionTrue keeps the list removal, blast and sound to one time even if several contacts
 * arrive; dead separately limits score and pickup to one bullet.
 */
#include "match/EnemyMove.h"

#include "match/BigGun.h"
#include "match/ExplosionManager.h"
#include "match/MegaGunItem.h"
#include "match/ScoreManager.h"
#include "match/ShootingScript.h"
#include "match/Spawner.h"
#include "match/SpreaderItem.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"

namespace ms::match {

void EnemyMove::Fields(FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("movingRight", movingRight_);
    v.Field("groundDetection", groundDetection);
    v.Field("distance", distance);
    v.Field("explosion", explosion);
    v.Field("spawner", spawner);
    v.Field("dead", dead);
    v.Field("explosionManager", explosionManager);
    v.Field("scoreManager", scoreManager);
    v.Field("spreaderTemplate", spreaderTemplate);
    v.Field("shootingScript", shootingScript);
    v.Field("megaGunTemplate", megaGunTemplate);
    v.Field("bigGunTemplate", bigGunTemplate);
    v.Field("explosionTrue", explosionTrue);
}

void EnemyMove::Start() {
    // A scene speed of 1.0 gives a draw between 0.3 and 1.7. The result overwrites speed, so
    // running Start again would draw around the already changed value.
    speed = engine().random().Range(speed - kSpeedSpread, speed + kSpeedSpread);
    dead = false;
    explosionTrue = false;
}

void EnemyMove::Update() {
    if (dead) return;
    transform().Translate(transform().right() * (speed * engine().time().deltaTime()));

    const Vec2 probe = groundDetection->position().xy();
    if (!physics_) physics_.Connect(*this);
    // A hit within `distance` below the probe keeps the facing; only a miss goes on to the turn.
    if (physics_->RaycastHitsAny(probe, {0.0f, -1.0f}, distance)) return;
    // No hysteresis: while nothing is under the probe (a fall, say) the enemy turns on every frame.
    if (movingRight_) {
        Face(false);
        engine().log().Write("Skrećem lijevo");
    } else {
        Face(true);
        engine().log().Write("Skrećem desno");
    }
}

void EnemyMove::Face(bool right) {
    // Absolute: whatever else the rotation held is dropped. Turned by 180 degrees about y, the entity's
    // x axis (its walking direction) points to world left.
    const Vec3 euler{0.0f, right ? 0.0f : -180.0f, 0.0f};
    // Without a parent, local and world rotation are the same, so both branches give the same
    // world facing.
    if (transform().parent())
        transform().SetEulerAngles(euler);
    else
        transform().SetLocalEulerAngles(euler);
    movingRight_ = right;
}

void EnemyMove::FaceAwayFrom(Collider2D& other) {
    if (!other.entity().CompareTag("Enemy")) return;
    // At x = 5 with the other enemy at x = 7 this one faces left; at an equal x it faces right.
    Face(!(other.entity().transform().position().x > transform().position().x));
}

void EnemyMove::OnTriggerEnter(Collider2D& other) {
    FaceAwayFrom(other);
    if (other.entity().CompareTag("Player")) {
        RunDeathExplosion();
        entity().Destroy();
    }
}

// Face sets a fixed facing rather than flipping it, so repeating this during an overlap does not
// make the enemy flicker.
void EnemyMove::OnTriggerStay(Collider2D& other) { FaceAwayFrom(other); }

void EnemyMove::RunDeathExplosion() {
    if (explosionTrue) return;
    // The list is left while the entity still exists; both callers destroy it afterwards.
    spawner->RemoveEnemy(entity());
    scene().Instantiate(*explosion, transform().position());
    explosionTrue = true;
    explosionManager->PlaySmall();
}

void EnemyMove::OnCollisionEnter(const Collision2D& collision) {
    const Entity& other = *collision.entity;
    const bool bullet = other.CompareTag("Bullet");
    if (!bullet && !other.CompareTag("MotherShip")) return;
    RunDeathExplosion();
    if (bullet) {
        // Drawn for every hit, also of a frozen enemy, so the generator's sequence does not depend on it.
        const int roll = engine().random().Range(1, 13);
        // A second bullet reported for the same enemy finds dead set and brings neither score nor
        // pickup.
        if (!dead) {
            dead = true;
            DropPickup(roll);
            scoreManager->AddScore();
        }
    }
    entity().Destroy();
}

// Rolls 1, 2 and 3 each choose one template and the other rolls drop nothing. The new pickup is
// handed this enemy's shootingScript right after it is created.
void EnemyMove::DropPickup(int roll) {
    const Vec3 at = transform().position();
    if (roll == 1) {
        Entity& pickup = scene().Instantiate(*megaGunTemplate, at);
        pickup.Require<MegaGunItem>().shootingScript = shootingScript;
    } else if (roll == 3) {
        Entity& pickup = scene().Instantiate(*bigGunTemplate, at);
        pickup.Require<BigGun>().shootingScript = shootingScript;
    } else if (roll == 2) {
        Entity& pickup = scene().Instantiate(*spreaderTemplate, at);
        pickup.Require<SpreaderItem>().shootingScript = shootingScript;
    }
}

void EnemyMove::ShowExplosion() { scene().Instantiate(*explosion, transform().position()); }

void EnemyMove::Die() {
    scene().Instantiate(*explosion, transform().position());
    spawner->RemoveEnemy(entity());
    entity().Destroy();
}

}  // namespace ms::match
