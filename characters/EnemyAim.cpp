#include "characters/EnemyAim.h"

#include <algorithm>

#include "characters/CharacterHit.h"
#include "characters/PathWalk.h"
#include "characters/PlayerAim.h"
#include "characters/ShotReach.h"
#include "effects/WeaponTracer.h"
#include "platform/bodyparts/GameAssets.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/kit/CameraShake.h"
#include "platform/kit/FlyingBody.h"
#include "platform/kit/KitMath.h"
#include "platform/kit/MuzzleFlash.h"

namespace ms::characters {

namespace {
constexpr float kShakeIntensity = 0.3f;
constexpr float kShakeSeconds = 0.05f;
constexpr int kDamagePerHit = 30;
}  // namespace

LiveRegister<EnemyAim>& EnemyAim::Register() {
    static LiveRegister<EnemyAim> enemies;
    return enemies;
}

const std::vector<Ref<EnemyAim>>& EnemyAim::enemyList() { return Register().entries(); }

EnemyAim& EnemyAim::Create(Scene& scene, Vec3 position) {
    Entity& copy = scene.Instantiate(GameAssets::i().GetTemplate("enemyAimTemplate"), position);
    return copy.Require<EnemyAim>();
}

EnemyAim* EnemyAim::GetClosestEnemy(Vec3 position, float maxRange) { return Register().Closest(position, maxRange); }

void EnemyAim::OnCreate() {
    // Entries of enemies that went without dying (a scene unload, a plain destroy) are dropped here, so the
    // register does not grow from scene to scene.
    Register().Join(*this);
    characterBase = &Require<CharacterAim_Base>();
    healthSystem = std::make_shared<HealthSystem>(1);
    state = State::Normal;
    characterBase->OnShoot.Subscribe(
        *this, [this](CharacterAim_Base*, const CharacterAim_Base::OnShootEventArgs& e) { CharacterBase_OnShoot(e); });
}

Vec3 EnemyAim::GetPosition() const { return transform().position(); }

void EnemyAim::SetTargetPosition(Vec3 targetPosition) {
    currentPathIndex = 0;
    pathVectorList.assign(1, targetPosition);
}

void EnemyAim::StopMoving() { pathVectorList.clear(); }

void EnemyAim::Update() {
    // Killed earlier this frame: its kit object is gone and its entity goes at the end of the frame.
    if (IsDestroyRequested() || entity().IsDestroyRequested()) return;
    float dt = engine().time().deltaTime();
    pathfindingTimer -= dt;
    if (state != State::Normal) return;
    HandleMovement(dt);
    FindTarget();
}

void EnemyAim::HandleMovement(float dt) {
    WalkPath({SPEED, ARRIVAL_RADIUS}, transform(), pathVectorList, currentPathIndex, dt, *characterBase);
}

EnemyAim::IEnemyTargetable& EnemyAim::RequireTarget() const {
    IEnemyTargetable* target = getEnemyTarget_();
    if (!target) throw MissingReference("EnemyAim on " + entity().Path() + ": the target function gave no target");
    return *target;
}

void EnemyAim::FindTarget() {
    if (!getEnemyTarget_) return;
    Vec3 target = RequireTarget().GetPosition();
    float distance = Distance(target, GetPosition());
    CharacterAim_Base& base = *characterBase;
    if (distance < ATTACK_RANGE) {
        StopMoving();
        base.SetAimTarget(target);
        float now = engine().time().time();
        if (now >= nextShootTime) {
            nextShootTime = now + FIRE_RATE;
            Random& random = engine().random();
            Vec3 dir = kit::RandomDirectionXY(random);
            float length = random.Range(0.0f, SPREAD);
            base.ShootTarget(target + dir * length);
        }
        return;
    }
    if (distance < CHASE_RANGE) {
        if (pathfindingTimer <= 0.0f) {
            pathfindingTimer = REPATH_INTERVAL;
            SetTargetPosition(RequireTarget().GetPosition());
        }
        base.SetAimTarget(target);
    }
}

void EnemyAim::CharacterBase_OnShoot(const CharacterAim_Base::OnShootEventArgs& e) {
    kit::MuzzleFlash::Show(engine(), e.gunEndPointPosition, e.shootPosition - e.gunEndPointPosition);
    effects::WeaponTracer::Create(e.gunEndPointPosition, e.shootPosition);
    kit::CameraShake::Shake(engine(), kShakeIntensity, kShakeSeconds);
    // Point-blank the muzzle may be inside the player's collider already, which a ray would pass over.
    Entity* reached = ShotReach(engine(), entity(), e.gunEndPointPosition, e.shootPosition);
    if (!reached) return;
    if (PlayerAim* player = reached->GetComponent<PlayerAim>()) player->Damage(*this);
}

void EnemyAim::Damage(IEnemyTargetable& attacker) {
    // A body already dead (its entity goes at the end of the frame) bleeds no more and dies only once: a
    // second death would throw a second body and tell the listeners of OnDead twice.
    if (IsDead()) return;
    Hit hit = Bleed(*this, attacker.GetPosition(), *healthSystem, kDamagePerHit);
    kit::FlyingBody::Create(engine(), GameAssets::i().GetTemplate("enemyFlyingBodyTemplate"), hit.position, hit.dir);
    characterBase->DestroySelf();
    entity().Destroy();
}

void EnemyAim::Fields(FieldVisitor& v) {
    if (v.IsReading()) return;
    float speed = SPEED, fireRate = FIRE_RATE;
    v.Field("SPEED", speed);
    v.Field("FIRE_RATE", fireRate);
    v.Field("characterBase", characterBase);
    if (healthSystem) v.Field("healthSystem", *healthSystem);
    v.Field("nextShootTime", nextShootTime);
    v.Field("state", state);
    v.Field("currentPathIndex", currentPathIndex);
    v.Field("pathVectorList", pathVectorList);
    v.Field("pathfindingTimer", pathfindingTimer);
    bool hasTarget = static_cast<bool>(getEnemyTarget_);
    v.Field("getEnemyTarget", hasTarget);
    // The static register, as the number of its entries that still exist.
    int registered = Register().LiveCount();
    v.Field("enemyList", registered);
}

}  // namespace ms::characters
