#pragma once
// Keeps `count` kit enemies alive in an area: whenever there are fewer, one more is made from the asset
// table's kit enemy template at a random point of the area, `respawnDelay` seconds after the last, and
// given `target` to chase.

#include <vector>

#include "platform/bodyparts/KitEnemy.h"
#include "platform/core/Behaviour.h"
#include "platform/core/FieldVisitor.h"

namespace ms {

class KitEnemySpawner final : public Behaviour {
public:
    int count = 3;
    float respawnDelay = 1.5f;
    Vec2 areaMin{-50.0f, -30.0f};
    Vec2 areaMax{50.0f, 30.0f};
    Ref<Entity> target;

    void Fields(FieldVisitor& v) override;
    void Update() override;
    int spawned() const { return spawned_; }

private:
    std::vector<Ref<KitEnemy>> enemies_;
    float wait_ = 0.0f;
    int spawned_ = 0;
};

}  // namespace ms
