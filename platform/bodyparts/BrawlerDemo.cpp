/*
 * A mouse- and keyboard-driven fighter built on a basic unit. Update fades the hit flash, moves by
 * keys unless an attack is running, and starts an attack on a left click. Attack plays a punch or
 * kick whose trigger callback calls Strike and whose completion callback lets movement resume.
 * Damage is the other direction: an enemy's hit pushes the brawler back and starts the flash.
 */
#include "platform/bodyparts/BrawlerDemo.h"

#include <algorithm>

#include "platform/bodyparts/BasicUnit.h"
#include "platform/bodyparts/GameAssets.h"
#include "platform/bodyparts/UnitBody.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace ms {

namespace {
constexpr float kFlashFade = 6.0f;  // a flash fades out in a sixth of a second
}  // namespace

// Besides the settings, this exposes running state: the attack flag and both counters.
void BrawlerDemo::Fields(FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("hitDamage", hitDamage);
    v.Field("hitRadius", hitRadius);
    v.Field("dashRange", dashRange);
    v.Field("knockback", knockback);
    v.Field("areaMin", areaMin);
    v.Field("areaMax", areaMax);
    v.Field("attacking", attacking_);
    v.Field("hitsTaken", hitsTaken_);
    v.Field("strikesLanded", strikesLanded_);
}

void BrawlerDemo::OnCreate() {
    // object_ is the owning pointer that keeps the unit alive, since the kit's is weak. The walker
    // works on that unit's animation.
    object_ = CreateBasicUnit(transform(), nullptr, this);
    UnitAnimation& animation = object_->Require<UnitAnimation>();
    walker_ = std::make_unique<WalkAnimator>(animation, animation.GetAnimType("dBareHands_Idle"),
                                             animation.GetAnimType("dBareHands_Walk"));
    walker_->SetMoveVector({});
}

void BrawlerDemo::OnDestroy() {
    // Marks the object destroyed, so the kit drops it at the end of the frame even if someone else
    // still holds it.
    if (object_) object_->Destroy();
}

void BrawlerDemo::Update() {
    if (!object_) return;
    float dt = engine().time().deltaTime();
    if (flash_ > 0.0f) Flash(std::max(0.0f, flash_ - kFlashFade * dt));
    // The walker gets no move vector during an attack. Clicks are still accepted then, so a kick
    // can follow a punch before it ends.
    if (!attacking_) Move(dt);
    if (engine().input().GetMouseButtonDown(0)) Attack();
}

void BrawlerDemo::Move(float dt) {
    const Input& in = engine().input();
    float x = 0.0f, y = 0.0f;
    // With opposite keys held the later test wins: down over up, right over left. Normalizing
    // keeps diagonals at the same speed, about 0.71 on each axis.
    if (in.GetKey(Key::W) || in.GetKey(Key::Up)) y = 1.0f;
    if (in.GetKey(Key::S) || in.GetKey(Key::Down)) y = -1.0f;
    if (in.GetKey(Key::A) || in.GetKey(Key::Left)) x = -1.0f;
    if (in.GetKey(Key::D) || in.GetKey(Key::Right)) x = 1.0f;
    Vec3 move = Vec3{x, y, 0.0f}.Normalized();
    walker_->SetMoveVector(move);
    Vec3 p = transform().position() + move * (speed * dt);
    // std::clamp needs areaMin to be no greater than areaMax on both axes.
    transform().SetPosition({std::clamp(p.x, areaMin.x, areaMax.x), std::clamp(p.y, areaMin.y, areaMax.y), p.z});
}

void BrawlerDemo::Attack() {
    Camera* camera = Camera::Main(engine());
    if (!camera) throw MissingReference("BrawlerDemo needs a main camera to aim with the mouse");
    Vec2 mouse = engine().input().mousePosition();
    // The depth is the camera's distance to the plane z = 0: a camera at z = -10 passes 10.
    Vec3 aim = camera->ScreenToWorldPoint({mouse.x, mouse.y, -camera->transform().position().z});
    Vec3 position = transform().position();
    Vec3 d = Vec3{aim.x - position.x, aim.y - position.y, 0.0f}.Normalized();
    // A click exactly on the brawler gives no direction, so it strikes downwards.
    if (d.x == 0.0f && d.y == 0.0f) d = {0.0f, -1.0f, 0.0f};
    // An enemy near the aimed point draws the brawler to just short of it; otherwise a short lunge.
    if (KitEnemy* enemy = KitEnemy::GetClosestEnemy(position + d * 4.0f, dashRange)) {
        // The search is centred 4 units along the aim, which favours enemies on the clicked side.
        // If the two nearly coincide, the aim direction is kept.
        Vec3 to = enemy->GetPosition() - position;
        to.z = 0.0f;
        if (to.Length() > 1e-3f) d = to.Normalized();
        // Stops 12 units short: an enemy at x = 100 approached from the left puts the brawler at x
        // = 88. One already closer than 12 makes it step back.
        transform().SetPosition(enemy->GetPosition() - d * 12.0f);
    } else {
        transform().SetPosition(position + d * 4.0f);
    }
    UnitAnimation& animation = object_->Require<UnitAnimation>();
    UnitSkeleton& skeleton = object_->Require<UnitSkeleton>();
    // Read before the new animation starts: a click while the punch is active gives a kick, any
    // other click a punch.
    bool kick = animation.GetActiveAnimTypeName() == "dBareHands_PunchQuick";
    int striking = skeleton.BodyPart(kick ? "FootL" : "HandR");
    attacking_ = true;
    PlayCallbacks callbacks;
    // The limb's position is read when the trigger fires, so the hit is tested where the fist or
    // foot is at that moment.
    callbacks.onTrigger = [this, &skeleton, striking](const std::string&) {
        Strike(skeleton.BodyPartWorldPosition(striking));
    };
    callbacks.onComplete = [this] { attacking_ = false; };
    animation.PlayAnimTypeForced(animation.GetAnimType(kick ? "dBareHands_KickQuick" : "dBareHands_PunchQuick"), d,
                                 1.0f, std::move(callbacks));
}

void BrawlerDemo::Strike(Vec3 at) {
    KitEnemy* enemy = KitEnemy::GetClosestEnemy(at, hitRadius);
    if (!enemy) return;
    ++strikesLanded_;
    // Passes the brawler's own position, not the point of contact. A strike that finds no enemy
    // within hitRadius has already returned uncounted.
    enemy->Damage(transform().position(), hitDamage);
    if (GameAssets* assets = GameAssets::Instance(); assets && assets->impactEffectTemplate)
        scene().Instantiate(*assets->impactEffectTemplate, Vec3{at.x, at.y, 0.0f});
}

void BrawlerDemo::Damage(KitEnemy& attacker) {
    ++hitsTaken_;
    Vec3 away = transform().position() - attacker.GetPosition();
    away.z = 0.0f;
    // Height is left out, so the push stays in the plane.
    away = away.Normalized();
    transform().SetPosition(transform().position() + away * knockback);
    Flash(1.0f);
}

void BrawlerDemo::Flash(float alpha) {
    flash_ = alpha;
    // Does nothing visible while there is no object, body or renderer, but flash_ still counts
    // down through Update.
    UnitBody* body = object_ ? object_->Get<UnitBody>() : nullptr;
    if (MeshRenderer* renderer = body ? body->meshRenderer() : nullptr)
        renderer->material().SetColor("_Tint", {1.0f, 0.15f, 0.1f, alpha});
}

}  // namespace ms
