#include "match/PlayerInitialMove.h"

#include "match/EnemyMove.h"
#include "match/PlayerAimWeapon.h"
#include "match/Spawner.h"
#include "platform/core/FieldVisitor.h"
#include "platform/physics2d/Body2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/skeletal/SkeletalAnimation.h"

namespace ms::match {

void PlayerInitialMove::Fields(FieldVisitor& v) {
    v.Field("animation", animation);
    v.Field("body2D", body2D);
    v.Field("enemy", enemy);
    v.Field("left", left);
    v.Field("maxVelocity", maxVelocity);
    v.Field("stopAnimation", stopAnimation_);
}

void PlayerInitialMove::Start() {
    AnimationState& state = animation->state();
    state.SetAnimation(0, "stand", true);
    state.SetAnimation(2, "walk", true);
    enemy->SetEnabled(false);
    // Listed like a spawned enemy, so that the off-screen arrows follow it too.
    enemy->spawner->enemyList.push_back(Ref<Entity>(enemy->entity()));
    maxVelocity = -2.0f;
}

void PlayerInitialMove::FixedUpdate() {
    // The scripted enemy may have reached a ship or the marine and destroyed itself.
    if (!enemy) return;
    const bool enemySeen = enemy->Require<MeshRenderer>().IsVisible();
    if (!(enemySeen && stopAnimation_)) {
        if (body2D->velocity().x > maxVelocity) body2D->AddForce({kPushForce, 0.0f});
    }
    if (enemySeen) enemy->SetEnabled(true);
}

Routine PlayerInitialMove::JumpOff() {
    co_await Seconds(0.9f);
    animation->state().SetAnimation(2, "stand", true);
    left->SetEnabled(true);
    stopAnimation_ = true;
}

}  // namespace ms::match
