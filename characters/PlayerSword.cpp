/*
 * Runs the sword fighter frame by frame: walking first, then a check for a click, then the fading
 * of the damage tint. A click sets the state to Attacking, which stops walking until the swing's
 * completion callback, or OnDisable, sets it back to Normal. The slash entity lives on its own
 * after the click and ends itself through its animator's loop callback. Both callbacks hold Refs,
 * because the character or the slash may be gone by the time they run.
 */
#include "characters/PlayerSword.h"

#include "characters/MeleeControls.h"
#include "characters/TopDownWalk.h"
#include "platform/bodyparts/GameAssets.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/kit/KitMath.h"
#include "platform/kit/MouseWorld.h"
#include "platform/kit/SpriteAnimator.h"

namespace ms::characters {

namespace {
constexpr float kSlashAhead = 13.0f;  // one unit beyond an enemy the dash stopped 12 short of
constexpr const char* kFirstSwing = "dSwordTwoHandedBack_Sword";
constexpr const char* kSecondSwing = "dSwordTwoHandedBack_Sword2";
}  // namespace

void PlayerSword::Fields(FieldVisitor& v) {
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
    v.Field("swordSlashTransform", lastSlash_);
    v.Field("swings", swings_);
}

void PlayerSword::OnCreate() {
    instance = this;
    playerBase_ = &Require<Player_Base>();
    material_ = BodyMaterial(transform());
    tintColor_ = {1.0f, 0.0f, 0.0f, 0.0f};
    state_ = State::Normal;
}

void PlayerSword::OnDisable() {
    // Switched off mid-strike, the strike's completion may never come (another controller takes the
    // skeleton): the controller starts afresh, able to walk, when it is switched on again.
    state_ = State::Normal;
}

Vec3 PlayerSword::GetPosition() const { return transform().position(); }

void PlayerSword::Update() {
    float dt = engine().time().deltaTime();
    if (state_ == State::Normal) WalkTopDown(*playerBase_, transform(), TopDownMoveInput(engine().input()), SPEED, dt);
    AttackStep();
    FadeDamageFlash(material_, tintColor_, dt, *this);
}

void PlayerSword::AttackStep() {
    // The state is not tested, so a click during a swing starts the next swing at once.
    if (!engine().input().GetMouseButtonDown(0)) return;
    state_ = State::Attacking;
    Vec3 d = DashOrLunge(transform(), kit::MouseWorldPosition(engine())).direction;

    Entity& slashTemplate = GameAssets::i().GetTemplate("swordSlashTemplate");
    float angle = static_cast<float>(kit::WholeDegreeAngleOfVector(d));
    // The position is read after DashOrLunge, so the slash is measured from where that call leaves
    // the character. From (10, 5) with direction (1, 0) it appears at (23, 5).
    Entity& slash = scene().Instantiate(slashTemplate, transform().position() + d * kSlashAhead, {0.0f, 0.0f, angle});
    Ref<Transform> slashTransform(slash.transform());
    lastSlash_ = slashTransform;
    ++swings_;
    slash.Require<kit::SpriteAnimator>().loopCallback = [slashTransform] {
        if (Transform* t = slashTransform.Get()) t->entity().Destroy();
    };

    UnitAnimation& animation = playerBase_->GetUnitAnimation();
    Ref<PlayerSword> self(this);
    PlayCallbacks callbacks;
    callbacks.onComplete = [self] {
        if (PlayerSword* me = self.Get()) me->state_ = State::Normal;
    };
    // The alternation follows the animation playing now, not swings_. Only while the first swing
    // is still the active type does a click give the second; from any other animation, the second
    // swing included, the first is played.
    if (animation.GetActiveAnimTypeName() == kFirstSwing) {
        Vec3 s = slash.transform().localScale();
        slash.transform().SetLocalScale({s.x, -s.y, s.z});
        animation.PlayAnimTypeForced(animation.GetAnimType(kSecondSwing), d, 1.0f, std::move(callbacks));
    } else {
        animation.PlayAnimTypeForced(animation.GetAnimType(kFirstSwing), d, 1.0f, std::move(callbacks));
    }
}

void PlayerSword::DamageKnockback(Vec3 knockbackDir, float knockbackDistance) {
    // The direction is used as given, not normalized: (0, 2, 0) with distance 3 moves the
    // character 6 units.
    transform().Translate(knockbackDir * knockbackDistance);
    StartDamageFlash(material_, tintColor_, *this);
}

}  // namespace ms::characters
