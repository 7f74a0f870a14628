/*
 * Splits the marine between the physics step, which moves the body, and the frame update, which
 * sets its look; both read the same input through InputSide. Jump only raises a flag, and
 * FixedUpdate uses it up as either a jump or a drop. Hurts and falls meet in Die, whose deadByHit
 * flag stops both movement and facing and starts the wait for the result panel. Die also destroys
 * the body and the controls, so code that can run after it must allow for empty references.
 */
#include "match/Move.h"

#include "match/MotherShip.h"
#include "match/PlayerAimWeapon.h"
#include "match/ScoreManager.h"
#include "match/ShootingScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/joystick/Joystick.h"
#include "platform/physics2d/Body2D.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/skeletal/SkeletalAnimation.h"
#include "platform/ui/Canvas.h"

namespace ms::match {

void Move::Fields(FieldVisitor& v) {
    v.Field("rb2d", rb2d);
    v.Field("animation", animation);
    v.Field("right", right);
    v.Field("left", left);
    v.Field("finalVelocity", finalVelocity);
    v.Field("shoot", shoot);
    v.Field("joystick", joystick);
    v.Field("isFacingRight", isFacingRight_);
    v.Field("jumping", jumping_);
    v.Field("dead", dead);
    v.Field("deadByHit", deadByHit);
    v.Field("life", life);
    v.Field("time", time);
    v.Field("camera", camera);
    v.Field("button1", button1);
    v.Field("button2", button2);
    v.Field("joystickEntity", joystickEntity);
    v.Field("scoreManager", scoreManager);
    v.Field("lowPoint", lowPoint);
    v.Field("explosion", explosion);
    v.Field("bc", bc);
    v.Field("itemAudioSource", itemAudioSource);
    v.Field("hurt", hurt_);
    v.Field("meshRenderer", meshRenderer);
    v.Field("canvas", canvas);
    v.Field("motherShip1", motherShip1);
    v.Field("motherShip2", motherShip2);
    v.Field("playerLayer", playerLayer_);
    v.Field("platformLayer", platformLayer_);
    v.Field("enemyLayer", enemyLayer_);
}

// Overrides the life, time and facing that the scene data loaded. The three layer numbers are
// looked up by name here because the drop and the blink switch collisions by layer.
void Move::Start() {
    canvas->SetEnabled(false);
    animation->state().AddAnimation(0, "stand", true, 0.0f);
    isFacingRight_ = false;
    shoot->isRight = false;
    life = 3;
    time = 0.0f;
    playerLayer_ = scene().LayerNumber("Player");
    platformLayer_ = scene().LayerNumber("Ground");
    enemyLayer_ = scene().LayerNumber("Enemybb");
}

Vec2 Move::Stick() const {
    // The marine's death and the end of a match destroy the joystick; from then on it reads as let go
    // rather than failing every step. A joystick that was never assigned is still reported.
    if (joystick.WasSet() && !joystick) return {};
    return joystick->Direction();
}

Move::Side Move::InputSide() const {
    const Input& input = engine().input();
    // Right is tested first, so D and A held together walk right.
    if (input.GetKey(Key::D) || Stick().x > 0.0f) return Side::Right;
    if (input.GetKey(Key::A) || Stick().x < 0.0f) return Side::Left;
    return Side::None;
}

void Move::FixedUpdate() {
    if (dead || deadByHit) return;

    const Side side = InputSide();
    if (side == Side::Right) {
        // The limit decides whether to push; it does not clamp the speed. At 3.9 with a limit of 4
        // the body still gets a full push and may end slightly above 4.
        if (rb2d && rb2d->velocity().x <= finalVelocity) rb2d->AddForce({kWalkForce, 0.0f});
    } else if (side == Side::Left) {
        if (rb2d && rb2d->velocity().x >= -finalVelocity) rb2d->AddForce({-kWalkForce, 0.0f});
    }
    if (!rb2d) return;

    const Vec2 stick = Stick();
    // A jump request turns into a drop when the stick points down and close to vertical: (0.1,
    // -0.8) drops, while (0.5, -0.8) jumps. The early return keeps the same request from also
    // jumping.
    if (rb2d->velocity().y == 0.0f && stick.y <= -0.25f && jumping_ && stick.x > -0.35f && stick.x < 0.35f) {
        engine().Get<Physics2D>().IgnoreLayerCollision(playerLayer_, platformLayer_, true);
        StartRoutine(JumpOff());
        jumping_ = false;
        return;
    }
    if (!jumping_) return;

    // isFacingRight_ is true while the marine faces left, as FaceAndAnimate sets it, so true picks
    // "jump L".
    TrackEntry* entry = animation->state().SetAnimation(2, isFacingRight_ ? "jump L" : "jump R", false);
    if (entry) {
        entry->timeScale = 2.0f;
        // The callback holds a Ref and tests it, so an animation that completes after the skeleton
        // has gone does nothing.
        Ref<SkeletalAnimation> skeleton = animation;
        entry->onComplete = [skeleton](TrackEntry&) {
            if (SkeletalAnimation* s = skeleton.Get()) s->skeleton().SetToSetupPose();
        };
    }
    animation->skeleton().SetBonesToSetupPose();
    rb2d->AddForce({0.0f, kJumpForce});
    jumping_ = false;
}

// Second half of the drop: contact between the two layers comes back after 0.2 s. Without this the
// marine would fall through every platform from then on.
Routine Move::JumpOff() {
    co_await Seconds(0.2f);
    engine().Get<Physics2D>().IgnoreLayerCollision(playerLayer_, platformLayer_, false);
}

void Move::FaceAndAnimate(Side side) {
    const bool toRight = side == Side::Right;
    Skeleton& skeleton = animation->skeleton();
    AnimationState& state = animation->state();
    // Facing: the skeleton is mirrored while the marine faces left.
    isFacingRight_ = !toRight;
    skeleton.scaleX = toRight ? 1.0f : -1.0f;
    // Run.
    TrackEntry* body = state.GetCurrent(2);
    // The name test stops a held direction from queueing another run once running is the current
    // animation.
    if (!body || body->animationName() != "running") {
        if (TrackEntry* run = state.AddAnimation(2, "running", true, 0.0f)) run->timeScale = 1.0f;
        skeleton.SetToSetupPose();
    }
    // Skin: the skeleton's skins are named after the side they are drawn for when mirrored.
    const char* skin = toRight ? "LEFT" : "RIGHT";
    // The reset happens only when the side changes; Apply then lays the current animation over the
    // setup pose again.
    if (skeleton.skinName() != skin) {
        skeleton.SetSkin(skin);
        skeleton.SetToSetupPose();
        state.Apply(skeleton);
    }
    // Arms and guns.
    right->isOn = toRight;
    left->isOn = !toRight;
    shoot->isRight = toRight;
}

// Picks the body animation on track 2 from the velocity: falling, standing or running. A rising
// body matches none of the cases, so the jump animation plays on.
void Move::AnimateBody() {
    if (!rb2d) return;
    Skeleton& skeleton = animation->skeleton();
    AnimationState& state = animation->state();
    const Vec2 velocity = rb2d->velocity();
    if (velocity.y < 0.0f) {
        state.ClearTrack(1);
        state.ClearTrack(3);
        skeleton.SetBonesToSetupPose();
        state.SetAnimation(2, isFacingRight_ ? "padR" : "padL", true);
    }
    if (velocity.y == 0.0f && velocity.x == 0.0f && Stick().x == 0.0f) {
        skeleton.SetBonesToSetupPose();
        state.SetAnimation(2, "stand", true);
    }
    if (velocity.y == 0.0f && velocity.x != 0.0f) {
        TrackEntry* body = state.GetCurrent(2);
        if (body && body->animationName() != "running") state.SetAnimation(2, "running", true);
    }
}

void Move::Update() {
    if (!dead && !deadByHit) {
        const Side side = InputSide();
        if (side != Side::None) FaceAndAnimate(side);
        AnimateBody();
        if (transform().position().y < lowPoint->position().y) Die(/*byFalling=*/true);
    }
    animation->skeleton().SetToSetupPose();
    if (deadByHit) {
        // Repeated every frame, so a blink still running from an earlier hurt is overruled.
        Require<MeshRenderer>().SetEnabled(false);
        time += engine().time().deltaTime();
        if (time >= 2.0f) canvas->SetEnabled(true);
    }
}

// The ships are locked first, so that late enemies cannot end the match during the death.
// megaGunDown is cleared before the controls go, so the gun is not left held. Only a fall spawns
// the explosion.
void Move::Die(bool byFalling) {
    if (byFalling) scene().Instantiate(*explosion, transform().position());
    motherShip1->locked = true;
    motherShip2->locked = true;
    deadByHit = true;
    camera->transform().DetachFromParent();
    rb2d->SetVelocity({0.0f, 0.0f});
    shoot->megaGunDown = false;
    rb2d->Destroy();
    button1->Destroy();
    button2->Destroy();
    bc->Destroy();
    joystickEntity->Destroy();
    scoreManager->SaveScore();
}

void Move::OnCollisionEnter(const Collision2D& collision) {
    if (collision.entity->layer() == kPickupLayer) itemAudioSource->PlayOneShot();
}

// hurt_ shields the marine until the blink ends. From three lives, two hurts blink and the third
// calls Die; no blink follows that one, so hurt_ stays set.
void Move::OnTriggerEnter(Collider2D& other) {
    if (other.entity().layer() != kEnemyTriggerLayer || hurt_) return;
    hurt_ = true;
    --life;
    if (life > 0) {
        engine().Get<Physics2D>().IgnoreLayerCollision(playerLayer_, enemyLayer_, true);
        StartRoutine(BlinkEntity(entity(), 10, 0.1f));
    } else {
        Die(/*byFalling=*/false);
    }
}

// Ten blinks make 20 toggles 0.1 s apart, about 2 s without harm. Only at the end do enemy
// contacts return and hurt_ clear, so cutting the routine short would leave the marine shielded.
Routine Move::BlinkEntity(Entity& target, int numBlinks, float seconds) {
    Ref<MeshRenderer> renderer(target.GetComponent<MeshRenderer>());
    for (int i = 0; i < 2 * numBlinks; ++i) {
        renderer->SetEnabled(!renderer->enabled());
        co_await Seconds(seconds);
    }
    renderer->SetEnabled(true);
    engine().Get<Physics2D>().IgnoreLayerCollision(playerLayer_, enemyLayer_, false);
    meshRenderer->SetEnabled(true);
    hurt_ = false;
}

// A vertical speed of exactly zero stands for being on the ground, which rules out a second jump
// while rising or falling.
void Move::Jump() {
    if (rb2d->velocity().y == 0.0f) jumping_ = true;
}

void Move::ShipDestroyed() { animation->SetTimeScale(0.0f); }

}  // namespace ms::match
