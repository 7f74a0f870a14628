#pragma once
// The animated body of an enemy of the kit: builds the entity's kit unit when created (drawn into its
// "Body" child) and plays the enemy's idle, walk, attack and hit animation types. The attack reports its
// "HIT" trigger with the striking hand's world position, then its completion. Disabling the behaviour
// pauses the unit; destroying it ends the unit.

#include <functional>
#include <memory>
#include <string>

#include "platform/bodyparts/KitObject.h"
#include "platform/bodyparts/UnitAnimation.h"
#include "platform/bodyparts/WalkAnimator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/Material.h"

namespace ms {

class EnemyBase final : public Behaviour {
public:
    std::string idleAnimType = "dZombie_Idle";
    std::string walkAnimType = "dZombie_Walk";
    std::string attackAnimType = "dZombie_Attack";
    std::string hitAnimType = "dZombie_Hit";
    /// The body part whose position the attack's hit reports.
    std::string strikingPart = "HandR";
    /// The sprite sheet; empty keeps the material of the "Body" renderer.
    Asset<Material> spriteSheet;

    void PlayIdleAnim();
    void PlayMoveAnim(Vec3 moveDir);
    /// Forced play of the attack in `dir`; `onHit` gets the striking part's world position at each trigger.
    void PlayAttackAnim(Vec3 dir, std::function<void(Vec3)> onHit, std::function<void()> onComplete);
    /// Forced play of the hit reaction facing `dir`.
    void PlayHitAnim(Vec3 dir, std::function<void()> onComplete);
    bool IsPlaying(std::string_view animType) const;

    Vec3 GetPosition() const;
    /// The kit unit; throws MissingReference before the behaviour was created.
    KitObject& kitObject() const;
    UnitSkeleton& skeleton() const;
    UnitAnimation& unitAnimation() const;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<KitObject> object_;
    std::unique_ptr<WalkAnimator> walker_;
};

}  // namespace ms
