/*
 * Runs a two-state melee controller: walking is allowed in Normal, and a click enters Attacking
 * until the strike's animation reports its end. Each click dashes or lunges first, then hands
 * Player_Base two callbacks, one for the impact and one for the return to Normal. The damage flash
 * fades every frame in either state.
 */
#include "characters/PlayerPunch.h"

#include "characters/MeleeControls.h"
#include "characters/TopDownWalk.h"
#include "platform/bodyparts/GameAssets.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/kit/KitMath.h"
#include "platform/kit/MouseWorld.h"

namespace ms::characters {

namespace {
constexpr float kImpactAhead = 4.0f;
}  // namespace

void PlayerPunch::Fields(FieldVisitor& v) {
    if (v.IsReading()) return;  // all of it is state, built when the behaviour is created
    bool isInstance = instance.Get() == this;
    v.Field("instance", isInstance);
    float speed = SPEED;
    v.Field("SPEED", speed);
    v.Field("playerBase", playerBase_);
    v.Field("state", state_);
    std::string material = material_ ? material_->name : "";
    v.Field("material", material);
    v.Field("tintColor", tintColor_);
    if (lastAttack_) {
        v.Field("hitEnemy", lastAttack_->hitEnemy);
        v.Field("attackAngle", lastAttack_->attackAngle);
    }
}

void PlayerPunch::OnCreate() {
    // A later PlayerPunch replaces an earlier one here.
    instance = this;
    playerBase_ = &Require<Player_Base>();
    material_ = BodyMaterial(transform());
    tintColor_ = {1.0f, 0.0f, 0.0f, 0.0f};
    state_ = State::Normal;
}

void PlayerPunch::OnDisable() {
    // Switched off mid-strike, the strike's completion may never come (another controller takes the
    // skeleton): the controller starts afresh, able to walk, when it is switched on again.
    state_ = State::Normal;
}

Vec3 PlayerPunch::GetPosition() const { return transform().position(); }

void PlayerPunch::Update() {
    float dt = engine().time().deltaTime();
    // Only walking waits for the strike to end; AttackStep below still takes clicks, which is how
    // a punch can be followed by a kick.
    if (state_ == State::Normal) WalkTopDown(*playerBase_, transform(), TopDownMoveInput(engine().input()), SPEED, dt);
    AttackStep();
    FadeDamageFlash(material_, tintColor_, dt, *this);
}

void PlayerPunch::AttackStep() {
    if (!engine().input().GetMouseButtonDown(0)) return;
    state_ = State::Attacking;
    // Each strike keeps its own record. A second click replaces lastAttack_, but the first
    // strike's hit callback still holds its own angle and enemy flag.
    auto attack = std::make_shared<Attack>();
    lastAttack_ = attack;
    Strike strike = DashOrLunge(transform(), kit::MouseWorldPosition(engine()));
    Vec3 d = strike.direction;
    attack->hitEnemy = strike.hitEnemy;
    attack->attackAngle = kit::AngleOfVector(d);

    // The callbacks run later, from the animation, so they go through a Ref and do nothing once
    // the controller is gone.
    Ref<PlayerPunch> self(this);
    auto onHit = [self, attack](Vec3 impactPosition) {
        if (PlayerPunch* me = self.Get()) me->SpawnImpact(*attack, impactPosition);
    };
    auto backToNormal = [self] {
        if (PlayerPunch* me = self.Get()) me->state_ = State::Normal;
    };
    Player_Base& base = *playerBase_;
    if (base.IsPlayingPunchAnimation())
        base.PlayKickAnimation(d, onHit, backToNormal);
    else
        base.PlayPunchAnimation(d, onHit, backToNormal);
}

void PlayerPunch::SpawnImpact(const Attack& attack, Vec3 impactPosition) {
    // A strike that found no enemy still plays its animation but shows no effect.
    if (!attack.hitEnemy) return;
    Entity& impactTemplate = GameAssets::i().GetTemplate("impactEffectTemplate");
    // The whole degrees of the angle, cut towards zero, place the effect; the exact angle turns it.
    Vec3 ahead = kit::VectorFromAngle(static_cast<int>(attack.attackAngle));
    // An angle of 45.7 places the effect 4 units away along 45 degrees and turns it by 45.7 - 90 =
    // -44.3 degrees.
    Entity& impact = scene().Instantiate(impactTemplate, impactPosition + ahead * kImpactAhead);
    impact.transform().SetEulerAngles({0.0f, 0.0f, attack.attackAngle - 90.0f});
}

void PlayerPunch::DamageKnockback(Vec3 knockbackDir, float knockbackDistance) {
    // The push is applied at once, and its length is the distance only if the direction has length
    // 1.
    transform().Translate(knockbackDir * knockbackDistance);
    StartDamageFlash(material_, tintColor_, *this);
}

}  // namespace ms::characters
