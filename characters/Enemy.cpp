#include "characters/Enemy.h"

#include <algorithm>

#include "characters/CharacterHit.h"
#include "characters/PathWalk.h"
#include "platform/bodyparts/EnemyBase.h"
#include "platform/bodyparts/GameAssets.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Scene.h"
#include "platform/kit/FlyingBody.h"

namespace ms::characters {

LiveRegister<Enemy>& Enemy::Register() {
    static LiveRegister<Enemy> enemies;
    return enemies;
}

const std::vector<Ref<Enemy>>& Enemy::enemyList() { return Register().entries(); }

Enemy& Enemy::Create(Scene& scene, Vec3 position) {
    Entity& copy = scene.Instantiate(GameAssets::i().GetTemplate("enemyTemplate"), position);
    return copy.Require<Enemy>();
}

Enemy* Enemy::GetClosestEnemy(Vec3 position, float maxRange) { return Register().Closest(position, maxRange); }

void Enemy::OnCreate() {
    // Entries of enemies that went without dying (a scene unload, a plain destroy) are dropped here, so the
    // register does not grow from scene to scene.
    Register().Join(*this);
    enemyBase = &Require<EnemyBase>();
    healthSystem = std::make_shared<HealthSystem>(100);
    state = State::Normal;
}

Vec3 Enemy::GetPosition() const { return transform().position(); }

void Enemy::SetTargetPosition(Vec3 targetPosition) {
    currentPathIndex = 0;
    pathVectorList.assign(1, targetPosition);
}

void Enemy::StopMoving() { pathVectorList.clear(); }

void Enemy::Update() {
    float dt = engine().time().deltaTime();
    pathfindingTimer -= dt;
    if (state != State::Normal) return;
    HandleMovement(dt);
    FindTarget();
}

void Enemy::HandleMovement(float dt) {
    WalkPath({SPEED, ARRIVAL_RADIUS}, transform(), pathVectorList, currentPathIndex, dt, *enemyBase);
}

Enemy::IEnemyTargetable& Enemy::RequireTarget() const {
    IEnemyTargetable* target = getEnemyTarget_();
    if (!target) throw MissingReference("Enemy on " + entity().Path() + ": the target function gave no target");
    return *target;
}

void Enemy::FindTarget() {
    if (!getEnemyTarget_) return;
    Vec3 targetPosition = RequireTarget().GetPosition();
    Vec3 position = GetPosition();
    float distance = Distance(targetPosition, position);
    if (distance < ATTACK_RANGE) {
        state = State::Attacking;
        StopMoving();
        Vec3 dir = (targetPosition - position).Normalized();
        Ref<Enemy> self(this);
        enemyBase->PlayAttackAnim(
            dir,
            [self](Vec3) {
                Enemy* me = self.Get();
                // The one place an absent target is fine: it may have gone during the wind-up.
                if (!me || !me->getEnemyTarget_) return;
                if (IEnemyTargetable* target = me->getEnemyTarget_()) target->Damage(*me);
            },
            [self] {
                if (Enemy* me = self.Get()) me->state = State::Normal;
            });
        return;
    }
    if (distance < CHASE_RANGE && pathfindingTimer <= 0.0f) {
        pathfindingTimer = REAIM_INTERVAL;
        SetTargetPosition(RequireTarget().GetPosition());
    }
}

void Enemy::Damage(IEnemyTargetable& attacker) {
    // A body already dead (its entity goes at the end of the frame) bleeds no more and dies only once: a
    // second death would throw a second body and tell the listeners of OnDead twice.
    if (IsDead()) return;
    Hit hit = Bleed(*this, attacker.GetPosition(), *healthSystem, DAMAGE_PER_HIT);
    if (IsDead()) {
        kit::FlyingBody::Create(engine(), GameAssets::i().GetTemplate("flyingBodyTemplate"), hit.position, hit.dir);
        entity().Destroy();
        return;
    }
    transform().SetPosition(hit.position + hit.dir * KNOCKBACK);
}

void Enemy::Fields(FieldVisitor& v) {
    if (v.IsReading()) return;
    float speed = SPEED;
    v.Field("SPEED", speed);
    if (healthSystem) v.Field("healthSystem", *healthSystem);
    v.Field("enemyBase", enemyBase);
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
