#pragma once
// The player of the "BodyParts" scene: walks with W, A, S, D or the arrow keys, and each left click throws
// a quick punch towards the mouse (a kick when a punch is still playing), dashing to a kit enemy near the
// aimed point. The strike's "HIT" hurts the kit enemy nearest to the fist or foot and shows the asset
// table's impact effect there. Kit enemies that hit it flash it red and knock it back.

#include <memory>

#include "platform/bodyparts/KitEnemy.h"
#include "platform/bodyparts/KitObject.h"
#include "platform/bodyparts/WalkAnimator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/FieldVisitor.h"

namespace ms {

class BrawlerDemo final : public Behaviour, public KitEnemyTarget {
public:
    float speed = 50.0f;
    int hitDamage = 34;
    float hitRadius = 10.0f;  ///< how near the fist an enemy must be to be hurt
    float dashRange = 20.0f;  ///< an enemy this near the aimed point draws a dash
    float knockback = 4.0f;   ///< how far an enemy's hit pushes the player
    Vec2 areaMin{-150.0f, -85.0f};
    Vec2 areaMax{150.0f, 80.0f};

    Vec3 GetPosition() const override { return transform().position(); }
    void Damage(KitEnemy& attacker) override;
    int hitsTaken() const { return hitsTaken_; }
    int strikesLanded() const { return strikesLanded_; }

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Move(float dt);
    void Attack();
    void Strike(Vec3 at);
    void Flash(float alpha);

    std::shared_ptr<KitObject> object_;
    std::unique_ptr<WalkAnimator> walker_;
    bool attacking_ = false;
    float flash_ = 0.0f;
    int hitsTaken_ = 0;
    int strikesLanded_ = 0;
};

}  // namespace ms
