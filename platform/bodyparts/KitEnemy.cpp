/*
 * Runs an enemy that chases its target, strikes it, and reacts to being hit or killed. Update acts
 * only in the Normal state; an attack or a hit reaction leaves that state, and the animation's
 * completion callback brings it back. Callbacks hold a Ref and check it, because the enemy may be
 * gone when they run. A static register of live enemies, in creation order, serves both the
 * nearest-enemy search and the pushing apart of crowded walkers.
 */
#include "platform/bodyparts/KitEnemy.h"

#include <algorithm>

#include "platform/bodyparts/EnemyBase.h"
#include "platform/bodyparts/FlyingUnitBody.h"
#include "platform/bodyparts/GameAssets.h"
#include "platform/bodyparts/UnitBody.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace ms {

namespace {
// A flash fades out in a sixth of a second.
constexpr float kFlashFade = 6.0f;
}  // namespace

// Entries are references that do not own the enemy. A destroyed one leaves an empty entry until
// the next OnCreate clears it, so each loop over the list must check for null.
std::vector<Ref<KitEnemy>>& KitEnemy::Register() {
    static std::vector<Ref<KitEnemy>> enemies;
    return enemies;
}

const std::vector<Ref<KitEnemy>>& KitEnemy::All() { return Register(); }

KitEnemy* KitEnemy::GetClosestEnemy(Vec3 position, float maxRange) {
    KitEnemy* best = nullptr;
    float bestDistance = 0.0f;
    for (const Ref<KitEnemy>& ref : Register()) {
        KitEnemy* e = ref.Get();  // empty once destroyed: never dereferenced then
        if (!e || e->IsDestroyRequested() || e->IsDead()) continue;
        float d = Distance(e->GetPosition(), position);
        // An enemy at exactly maxRange still counts.
        if (d > maxRange) continue;
        if (!best || d < bestDistance) {  // strictly nearer: the earlier one wins a tie
            best = e;
            bestDistance = d;
        }
    }
    return best;
}

KitEnemy& KitEnemy::Create(Scene& scene, Vec3 position) {
    Entity& copy = scene.Instantiate(GameAssets::i().GetTemplate("kitEnemyTemplate"), position);
    KitEnemy* enemy = copy.GetComponent<KitEnemy>();
    if (!enemy) throw MissingReference("GameAssets.kitEnemyTemplate has no KitEnemy");
    return *enemy;
}

void KitEnemy::Fields(FieldVisitor& v) {
    v.Field("maxHealth", maxHealth);
    v.Field("speed", speed);
    v.Field("attackRange", attackRange);
    v.Field("hitRange", hitRange);
    v.Field("chaseRange", chaseRange);
    v.Field("knockback", knockback);
    v.Field("personalSpace", personalSpace);
    v.Field("hitFlashColor", hitFlashColor);
    v.Field("target", target);
    v.Field("health", health_);
    v.Field("state", state_);
}

void KitEnemy::OnCreate() {
    auto& enemies = Register();
    // Erasing keeps the order of the rest, which Separation relies on to settle ties.
    std::erase_if(enemies, [](const Ref<KitEnemy>& r) { return !r; });
    enemies.push_back(this);
    base_ = &Require<EnemyBase>();
    health_ = maxHealth;
    state_ = State::Normal;
}

Vec3 KitEnemy::GetPosition() const { return transform().position(); }

KitEnemy::Aim KitEnemy::FindTarget() const {
    Aim aim;
    // A target function, when set, decides alone: if it returns null there is no target, and the
    // `target` field is not tried.
    if (getTarget_) {
        aim.target = getTarget_();
        if (aim.target) {
            aim.found = true;
            aim.position = aim.target->GetPosition();
        }
        return aim;
    }
    Entity* e = target.Get();
    if (!e || e->IsDestroyRequested()) return aim;
    aim.found = true;
    aim.position = e->transform().position();
    // An entity without a KitEnemyTarget component is still found, so it is chased and struck at,
    // but takes no damage.
    for (const auto& c : e->components())
        if (auto* t = dynamic_cast<KitEnemyTarget*>(c.get())) {
            aim.target = t;
            break;
        }
    return aim;
}

void KitEnemy::Update() {
    float dt = engine().time().deltaTime();
    // Runs before the state check so that the flash also fades during attacks and hit reactions.
    // At 60 frames per second it drops by 0.1 a frame.
    if (flash_ > 0.0f) FlashBody(std::max(0.0f, flash_ - kFlashFade * dt));
    if (IsDead() || state_ != State::Normal) return;
    EnemyBase& base = *base_;
    Aim aim = FindTarget();
    Vec3 position = GetPosition();
    float distance = aim.found ? Distance(aim.position, position) : 0.0f;
    // The attack range is tested first, as a target within it is normally within the chase range
    // too.
    if (aim.found && distance < attackRange) {
        Attack((aim.position - position).Normalized());
    } else if (aim.found && distance < chaseRange) {
        Vec3 dir = (aim.position - position).Normalized();
        base.PlayMoveAnim(dir);
        // Crowding slows or turns a walker but never speeds it up.
        Vec3 step = dir + Separation();
        // Shorter steps are left as they are: a push of 0.5 straight against the walk halves the
        // speed.
        if (step.Length() > 1.0f) step = step.Normalized();
        transform().SetPosition(position + step * (speed * dt));
    } else {
        base.PlayIdleAnim();
    }
}

Vec3 KitEnemy::Separation() const {
    // Written as a negation so that a NaN turns the push off too, as zero and negative values do;
    // the division by personalSpace below needs it positive.
    if (!(personalSpace > 0.0f)) return {};
    Vec3 position = GetPosition(), push;
    bool selfSeen = false;
    for (const Ref<KitEnemy>& ref : Register()) {
        const KitEnemy* other = ref.Get();
        if (other == this) selfSeen = true;
        if (!other || other == this || other->IsDead() || other->IsDestroyRequested()) continue;
        Vec3 away = position - other->GetPosition();
        away.z = 0.0f;
        float d = away.Length();
        // Enemies on the same spot part by their creation order, so that two never push each other nowhere.
        if (d < 1e-4f) {
            // The enemy created first meets itself in the register before the other and goes left;
            // the later one goes right.
            away = {selfSeen ? -1.0f : 1.0f, 0.0f, 0.0f};
            d = 1e-4f;
        }
        // The push grows from 0 at the edge of personalSpace to 1.5 at no distance, with 0.75
        // halfway, and adds up over the neighbours. Above 1 it can outweigh the walk itself.
        if (d < personalSpace) push += away / std::max(d, 1e-4f) * ((personalSpace - d) / personalSpace * 1.5f);
    }
    return push;
}

void KitEnemy::Attack(Vec3 dir) {
    // Set before the play starts, so that the completion callback finds the state it is meant to
    // end.
    state_ = State::Attacking;
    Ref<KitEnemy> self(this);
    base_->PlayAttackAnim(
        dir,
        [self](Vec3) {
            KitEnemy* me = self.Get();
            if (!me || me->IsDead()) return;
            // The target is looked up again when the blow lands, so one that has moved beyond
            // hitRange since the attack began is missed.
            Aim aim = me->FindTarget();
            if (aim.target && Distance(aim.position, me->GetPosition()) <= me->hitRange) aim.target->Damage(*me);
        },
        [self] {
            // If a hit has meanwhile made the state Busy, it is left alone; the hit reaction's own
            // callback ends that.
            if (KitEnemy* me = self.Get(); me && me->state_ == State::Attacking) me->state_ = State::Normal;
        });
}

void KitEnemy::Damage(Vec3 attackerPosition, int amount) {
    if (IsDead()) return;
    Vec3 away = (GetPosition() - attackerPosition).Normalized();
    // An attacker on the same spot gives no direction, so the enemy is pushed down the screen.
    if (away.x == 0.0f && away.y == 0.0f) away = {0.0f, -1.0f, 0.0f};
    // Negative amounts count as 0, so damage cannot heal, and health stops at 0. With 100 health,
    // hits of 34 leave 66, 32 and then 0.
    health_ = std::max(0, health_ - std::max(0, amount));
    FlashBody(1.0f);
    if (IsDead()) {
        Die(away);
        return;
    }
    transform().SetPosition(GetPosition() + away * knockback);
    // The hit reaction faces the attacker; a strike it was winding up is lost.
    state_ = State::Busy;
    Ref<KitEnemy> self(this);
    base_->PlayHitAnim(-away, [self] {
        if (KitEnemy* me = self.Get(); me && me->state_ == State::Busy) me->state_ = State::Normal;
    });
}

void KitEnemy::FlashBody(float alpha) {
    // Update fades from this stored value, so it is kept even when there is no renderer to tint.
    flash_ = alpha;
    EnemyBase* base = base_.Get();
    if (!base) return;
    UnitBody* body = base->kitObject().Get<UnitBody>();
    MeshRenderer* renderer = body ? body->meshRenderer() : nullptr;
    if (renderer) renderer->material().SetColor("_Tint", {hitFlashColor.r, hitFlashColor.g, hitFlashColor.b, alpha});
}

void KitEnemy::Die(Vec3 dir) {
    state_ = State::Busy;
    Entity* flyingTemplate = nullptr;
    // Neither a missing table nor an unset template is an error here: Spawn then gets null and
    // builds a plain entity.
    if (GameAssets* assets = GameAssets::Instance()) flyingTemplate = assets->enemyFlyingBodyTemplate.Get();
    UnitBody* body = base_->kitObject().Get<UnitBody>();
    if (MeshRenderer* renderer = body ? body->meshRenderer() : nullptr)
        FlyingUnitBody::Spawn(scene(), flyingTemplate, *renderer, dir);
    entity().Destroy();
}

}  // namespace ms
