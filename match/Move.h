#pragma once
// The marine: every physics step it pushes the body left or right and jumps or drops through a
// platform; every frame it faces and skins the skeleton to the input, picks the body animation, tells
// the arms and guns which side is active and watches for a fall below the level. It counts three lives,
// blinks after a hurt and runs the death: ships locked, camera released, controls removed, score saved,
// result panel shown 2 s later.

#include "platform/core/Behaviour.h"

namespace ms {
class AudioSource;
class Body2D;
class BoxCollider2D;
class Camera;
class Canvas;
class Joystick;
class MeshRenderer;
class SkeletalAnimation;
}  // namespace ms

namespace ms::match {

class MotherShip;
class PlayerAimWeapon;
class ScoreManager;
class ShootingScript;

class Move : public Behaviour {
public:
    Ref<Body2D> rb2d;
    Ref<SkeletalAnimation> animation;
    Ref<PlayerAimWeapon> right;
    Ref<PlayerAimWeapon> left;
    float finalVelocity = 4.0f;  ///< world units per second up to which the walking force is applied
    Ref<ShootingScript> shoot;
    Ref<Joystick> joystick;
    bool dead = false;       ///< never set by the program: a scene switch that freezes the marine
    bool deadByHit = false;  ///< died by the last hurt or by a fall
    int life = 3;
    float time = 0.0f;  ///< seconds since death
    Ref<Camera> camera;
    Ref<Entity> button1, button2;
    Ref<Entity> joystickEntity;
    Ref<ScoreManager> scoreManager;
    Ref<Transform> lowPoint;
    Ref<Entity> explosion;  ///< template shown where the marine falls to death
    Ref<BoxCollider2D> bc;
    Ref<AudioSource> itemAudioSource;
    Ref<MeshRenderer> meshRenderer;
    Ref<Canvas> canvas;  ///< the result panel
    Ref<MotherShip> motherShip1, motherShip2;

    static constexpr float kWalkForce = 45.0f;
    static constexpr float kJumpForce = 1010.0f;
    static constexpr int kPickupLayer = 15;
    static constexpr int kEnemyTriggerLayer = 13;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const Collision2D& collision) override;
    void OnTriggerEnter(Collider2D& other) override;

    /// Bound to the jump button: asks for a jump in the next step if the body stands or walks.
    void Jump();
    /// Freezes the marine's animation when a mother ship is destroyed.
    void ShipDestroyed();

    bool IsFacingRight() const { return isFacingRight_; }
    bool jumping() const { return jumping_; }
    bool hurt() const { return hurt_; }

private:
    enum class Side { None, Right, Left };
    Side InputSide() const;
    /// The joystick's direction; (0, 0) once the joystick has been removed with the other controls.
    Vec2 Stick() const;
    void FaceAndAnimate(Side side);
    void AnimateBody();
    void Die(bool byFalling);
    Routine JumpOff();
    Routine BlinkEntity(Entity& target, int numBlinks, float seconds);

    bool isFacingRight_ = false;
    bool jumping_ = false;
    bool hurt_ = false;
    int playerLayer_ = 0;
    int platformLayer_ = 0;
    int enemyLayer_ = 0;
};

}  // namespace ms::match
