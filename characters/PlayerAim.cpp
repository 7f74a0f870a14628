#include "characters/PlayerAim.h"

#include "characters/CharacterHit.h"
#include "characters/TopDownWalk.h"
#include "platform/bodyparts/GameAssets.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Input.h"
#include "platform/kit/FlyingBody.h"
#include "platform/kit/MouseWorld.h"

namespace ms::characters {

Ref<PlayerAim>& PlayerAim::Instance() {
    static Ref<PlayerAim> instance;
    return instance;
}

PlayerAim* PlayerAim::instance() { return Instance().Get(); }

void PlayerAim::OnCreate() {
    Instance() = this;
    // The health comes first: a player without its aiming body is reported below, and whoever reads its
    // health meanwhile finds a record, not nothing.
    healthSystem = std::make_shared<HealthSystem>(100);
    playerBase = &Require<CharacterAim_Base>();
    state = State::Normal;
}

Vec3 PlayerAim::GetPosition() const { return transform().position(); }

void PlayerAim::Update() {
    // Killed earlier this frame: its kit object is gone and its entity goes at the end of the frame.
    if (IsDestroyRequested() || entity().IsDestroyRequested()) return;
    if (state != State::Normal) return;
    HandleAimingAndShooting();
    HandleMovement();
}

void PlayerAim::HandleAimingAndShooting() {
    Vec3 point = kit::MouseWorldPosition(engine());
    CharacterAim_Base& base = *playerBase;
    base.SetAimTarget(point);
    float now = engine().time().time();
    if (engine().input().GetMouseButton(0) && now >= nextShootTime) {
        nextShootTime = now + FIRE_RATE;
        base.ShootTarget(point);
    }
}

void PlayerAim::HandleMovement() {
    // W A S D alone: TopDownMoveInput, which takes the arrows too, does not serve here.
    const Input& input = engine().input();
    Vec3 keys;
    if (input.GetKey(Key::W)) keys.y = +1.0f;
    if (input.GetKey(Key::S)) keys.y = -1.0f;  // S wins over W
    if (input.GetKey(Key::A)) keys.x = -1.0f;
    if (input.GetKey(Key::D)) keys.x = +1.0f;  // D wins over A
    WalkTopDown(*playerBase, transform(), keys, SPEED, engine().time().deltaTime());
}

void PlayerAim::Damage(EnemyAim& attacker) {
    // A body already dead (its entity goes at the end of the frame) bleeds no more and dies only once: a
    // second death would throw a second body and tell the listeners of OnDead twice.
    if (IsDead()) return;
    Hit hit = Bleed(*this, attacker.GetPosition(), *healthSystem, DAMAGE_PER_HIT);
    if (IsDead()) {
        kit::FlyingBody::Create(engine(), GameAssets::i().GetTemplate("enemyFlyingBodyTemplate"), hit.position,
                                hit.dir);
        playerBase->DestroySelf();
        entity().Destroy();
        return;
    }
    transform().SetPosition(hit.position + hit.dir * KNOCKBACK);
}

void PlayerAim::Damage(Enemy&) {}

void PlayerAim::Damage(KitEnemy&) {}

void PlayerAim::Fields(FieldVisitor& v) {
    if (v.IsReading()) return;
    float speed = SPEED, fireRate = FIRE_RATE;
    v.Field("SPEED", speed);
    v.Field("FIRE_RATE", fireRate);
    v.Field("playerBase", playerBase);
    v.Field("nextShootTime", nextShootTime);
    v.Field("state", state);
    if (healthSystem) v.Field("healthSystem", *healthSystem);
    bool isInstance = Instance().Get() == this;
    v.Field("instance", isInstance);
}

}  // namespace ms::characters
