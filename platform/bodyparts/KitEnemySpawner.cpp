/*
 * Tops up a population of enemies: each update forgets those that are gone or dying, runs the wait
 * down and creates at most one replacement.
 */
#include "platform/bodyparts/KitEnemySpawner.h"

#include "platform/core/Engine.h"

namespace ms {

void KitEnemySpawner::Fields(FieldVisitor& v) {
    v.Field("count", count);
    v.Field("respawnDelay", respawnDelay);
    v.Field("areaMin", areaMin);
    v.Field("areaMax", areaMax);
    v.Field("target", target);
    v.Field("spawned", spawned_);
}

void KitEnemySpawner::Update() {
    std::erase_if(enemies_, [](const Ref<KitEnemy>& e) { return !e || e->IsDead() || e->IsDestroyRequested(); });
    // The wait runs down even while the area is full, so a loss after a long full spell is
    // replaced at once.
    wait_ -= engine().time().deltaTime();
    if (static_cast<int>(enemies_.size()) >= count || wait_ > 0.0f) return;
    wait_ = respawnDelay;
    Random& random = engine().random();
    Vec3 at{random.Range(areaMin.x, areaMax.x), random.Range(areaMin.y, areaMax.y), 0.0f};
    KitEnemy& enemy = KitEnemy::Create(scene(), at);
    enemy.target = target;
    enemies_.push_back(&enemy);
    ++spawned_;
}

}  // namespace ms
