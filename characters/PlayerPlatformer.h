#pragma once
/// Drives the body-part player (its Player_Base) as a side-view platformer
/// character on its dynamic 2D body: runs at 40 world units per second with A/D
/// or the arrows, jumps at 100 upwards with Space or Up while a 1-unit box cast
/// below its collider finds a platform, picks the idle, walk or jump animation,
/// and dies once when it falls faster than 300 units per second, raising
/// OnDead.

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace ms {
class Body2D;
class BoxCollider2D;
}  // namespace ms

namespace ms::characters {

class Player_Base;

class PlayerPlatformer final : public Behaviour {
public:
    static constexpr float kRunSpeed = 40.0f;
    static constexpr float kJumpVelocity = 100.0f;
    static constexpr float kGroundProbeDistance = 1.0f;
    static constexpr float kDeathFallSpeed = -300.0f;

    /// Raised once, at death; the sender is the player.
    Event<NoArgs> OnDead{"OnDead"};

    int platformsLayerMask = 0;  ///< the layers (one bit each) whose colliders count as ground
    Ref<Player_Base> playerBase;
    Ref<Body2D> body2d;
    Ref<BoxCollider2D> boxCollider2d;
    bool isDead = false;

    /// Kills the most recently created player, if there is one.
    static void Die_Static();
    /// The most recently created player; empty when it is gone.
    static PlayerPlatformer* Instance() { return instance_.Get(); }

    Vec3 GetPosition() const;
    /// True when the box cast below the collider finds a platform within 1 world
    /// unit.
    bool IsGrounded() const;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Start() override;
    void Update() override;

private:
    void Die();

    static Ref<PlayerPlatformer> instance_;
};

}  // namespace ms::characters
