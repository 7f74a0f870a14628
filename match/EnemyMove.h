#pragma once
// An enemy of the match: walks along its facing at its own speed, turns where the ground probe ahead of
// its feet finds nothing, and turns away from enemies in its trigger area. It dies once, with one
// explosion and one small sound, on reaching a mother ship, on touching the marine or when a bullet hits
// it; a bullet kill scores 100 and drops a gun pickup one time in four. It leaves the spawner's list first.

#include "platform/core/Behaviour.h"
#include "platform/core/SubsystemLink.h"

namespace ms {
class Physics2D;
}

namespace ms::match {

class ExplosionManager;
class ScoreManager;
class ShootingScript;
class Spawner;

class EnemyMove : public Behaviour {
public:
    float speed = 1.0f;              ///< world units per second; redrawn within ±0.7 before the first frame
    Ref<Transform> groundDetection;  ///< where the ground probe starts
    float distance = 0.5f;           ///< world units the probe reaches down
    Ref<Entity> explosion;           ///< the explosion template
    Ref<Spawner> spawner;            ///< whose enemyList this enemy leaves when it dies
    bool dead = false;               ///< no more walking, score or pickup
    Ref<ExplosionManager> explosionManager;
    Ref<ScoreManager> scoreManager;
    Ref<Entity> spreaderTemplate;
    Ref<ShootingScript> shootingScript;  ///< handed to a dropped pickup
    Ref<Entity> megaGunTemplate;
    Ref<Entity> bigGunTemplate;
    bool explosionTrue = false;  ///< the death explosion was shown and the enemy left the list

    /// Half-width of the speed draw around the scene's speed, world units per second.
    static constexpr float kSpeedSpread = 0.7f;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision2D& collision) override;
    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerStay(Collider2D& other) override;

    /// Spawns the explosion at the enemy (for scene use, such as an animation event).
    void ShowExplosion();
    /// Explodes silently, leaves the list and destroys the entity (for scene use); no score.
    void Die();

    bool movingRight() const { return movingRight_; }

private:
    void Face(bool right);
    void FaceAwayFrom(Collider2D& other);
    void RunDeathExplosion();
    void DropPickup(int roll);

    bool movingRight_ = true;
    SubsystemLink<Physics2D> physics_;  ///< found on the first walk, for the ground probe of every frame
};

}  // namespace ms::match
