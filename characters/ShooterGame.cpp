/*
 * Drives the arena through one countdown, timer, whose meaning depends on the phase: the gap
 * between two spawns, the pause before the next wave, or the delay before the restart. Update
 * spends it and spawns enemies, and Spawn gives them a target and subscribes to their deaths,
 * which feed the kill count. The player's own death event leads to PlayerDied, after which Update
 * does nothing but wait for the restart. LateUpdate then corrects positions, first between
 * characters and then against walls and arena bounds.
 */
#include "characters/ShooterGame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/PlayerAim.h"
#include "characters/PlayerHealthBar.h"
#include "platform/bodyparts/GameAssets.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/kit/BloodSpawner.h"
#include "platform/kit/FlyingBody.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace ms::characters {

namespace {
// Stragglers are called in this often: often enough that no wave stalls, seldom enough that the enemies'
// own re-aiming rules still show.
constexpr float kStraggleInterval = 1.5f;
constexpr float kMessageSeconds = 2.0f;
}  // namespace

void ShooterGame::Fields(FieldVisitor& v) {
    v.Field("player", player);
    v.Field("healthBar", healthBar);
    v.Field("waveLabel", waveLabel);
    v.Field("messageLabel", messageLabel);
    v.Field("arenaMin", arenaMin);
    v.Field("arenaMax", arenaMax);
    v.Field("gateHalfWidth", gateHalfWidth);
    v.Field("firstWaveSize", firstWaveSize);
    v.Field("waveGrowth", waveGrowth);
    v.Field("aimingEvery", aimingEvery);
    v.Field("spawnInterval", spawnInterval);
    v.Field("wavePause", wavePause);
    v.Field("restartDelay", restartDelay);
    v.Field("chaseHitDamage", chaseHitDamage);
    v.Field("chaseKnockback", chaseKnockback);
    v.Field("characterRadius", characterRadius);
    v.Field("healPerWave", healPerWave);
    // The settings above are both read and written; the progress below is only written, so it is
    // not restored from saved data.
    if (v.IsReading()) return;
    v.Field("wave", wave);
    v.Field("toSpawn", toSpawn);
    v.Field("spawned", spawned);
    v.Field("kills", kills);
    int alive = AliveCount();
    v.Field("alive", alive);
    v.Field("playerDead", playerDead);
    v.Field("timer", timer);
    v.Field("shotsTaken", shotsTaken);
    v.Field("strikesTaken", strikesTaken);
}

void ShooterGame::Start() {
    // Walls are the solid boxes tagged "Wall"; characters move by their transforms, so the game keeps them
    // out of the walls itself.
    for (BoxCollider2D* box : scene().FindAll<BoxCollider2D>()) {
        if (!box->entity().CompareTag("Wall")) continue;
        Vec3 p = box->transform().position();
        Vec3 s = box->transform().lossyScale();
        // Half the scaled size: a box 10 wide at scale -2 gives 10. Without abs a mirrored box
        // would have its min beyond its max and never match in KeepInside. Walls are measured only
        // here, so one that moves later is not followed.
        Vec2 half{box->size().x * std::abs(s.x) * 0.5f, box->size().y * std::abs(s.y) * 0.5f};
        Vec2 centre = p.xy() + box->offset();
        walls_.push_back({centre - half, centre + half});
    }
    PlayerAim& p = *player;
    p.healthSystem->OnDead.Subscribe(*this, [this](HealthSystem*, const NoArgs&) { PlayerDied(); });
    // Strikes are dealt by the game's own chase target; every other loss of health is an aiming enemy's shot.
    p.healthSystem->OnDamaged.Subscribe(*this, [this](HealthSystem*, const NoArgs&) {
        // striking_ is set only while ChaseTarget::Damage is dealing its blow, which is how one
        // event can serve two counters.
        if (striking_) {
            ++strikesTaken;
        } else {
            ++shotsTaken;
        }
    });
    if (PlayerHealthBar* bar = healthBar.Get()) bar->Show(p.healthSystem);
    timer = 1.0f;  // a breath before the first wave
    ShowWave();
}

int ShooterGame::AliveCount() const {
    // A Ref in these lists may be empty, or its enemy dead or already due for destruction, so all
    // three are tested. Counting such an enemy would hold up the next wave.
    int alive = 0;
    for (const Ref<Enemy>& e : Enemy::enemyList())
        if (const Enemy* enemy = e.Get(); enemy && !enemy->IsDead() && !enemy->IsDestroyRequested()) ++alive;
    for (const Ref<EnemyAim>& e : EnemyAim::enemyList())
        if (const EnemyAim* enemy = e.Get(); enemy && !enemy->IsDead() && !enemy->IsDestroyRequested()) ++alive;
    return alive;
}

Behaviour& ShooterGame::Spawn(Kind kind, Vec3 position) {
    Ref<PlayerAim> target = player;
    Ref<ShooterGame> self(this);
    // Without a player the enemy is sent towards the origin.
    Vec3 towards = target ? target->GetPosition() : Vec3{};
    if (kind == Kind::Aiming) {
        EnemyAim& enemy = EnemyAim::Create(scene(), position);
        // The getter looks through the Ref each time it is asked, so an enemy that outlives the
        // player gets null, not a stale pointer.
        enemy.SetGetTarget([target]() -> EnemyAim::IEnemyTargetable* { return target.Get(); });
        enemy.SetTargetPosition(towards);
        enemy.healthSystem->OnDead.Subscribe(*this, [this](HealthSystem*, const NoArgs&) { ++kills; });
        return enemy;
    }
    Enemy& enemy = Enemy::Create(scene(), position);
    // A plain pointer to an object this game owns. The getter below therefore tests self before
    // handing it out, since the target dies with the game.
    ChaseTarget* chase = chaseTarget_.get();
    enemy.SetGetTarget(
        [self, target, chase]() -> Enemy::IEnemyTargetable* { return self && target ? chase : nullptr; });
    enemy.SetTargetPosition(towards);
    enemy.healthSystem->OnDead.Subscribe(*this, [this](HealthSystem*, const NoArgs&) { ++kills; });
    return enemy;
}

void ShooterGame::StartWave() {
    ++wave;
    // A breather for surviving a wave: bigger waves would otherwise wear down anyone.
    if (PlayerAim* p = player.Get(); p && wave > 1 && healPerWave > 0) p->healthSystem->Heal(healPerWave);
    // With the defaults the waves have 4, 7, 10 and so on enemies.
    toSpawn = firstWaveSize + waveGrowth * (wave - 1);
    spawned = 0;
    // Zero lets the first enemy in on the next Update, without waiting a spawn interval.
    timer = 0.0f;
    ShowWave();
    ShowMessage("WAVE " + std::to_string(wave));
}

void ShooterGame::SpawnNext() {
    Random& random = engine().random();
    // The gates are the middles of the four walls; a spawn stands just inside one.
    int gate = random.Range(0, 4);
    float along = random.Range(-gateHalfWidth, gateHalfWidth);
    // With the default arena the middle is (0, 0), so gate 0 with along = 10 gives (-150, 10).
    Vec2 mid = (arenaMin + arenaMax) * 0.5f;
    Vec3 position;
    switch (gate) {
        case 0: position = {arenaMin.x, mid.y + along, 0.0f}; break;
        case 1: position = {arenaMax.x, mid.y + along, 0.0f}; break;
        case 2: position = {mid.x + along, arenaMax.y, 0.0f}; break;
        default: position = {mid.x + along, arenaMin.y, 0.0f}; break;
    }
    // With aimingEvery = 3 the enemies at spawned = 2, 5, 8 aim: one in a wave of 4, two in a wave
    // of 7. The test for > 0 comes first, as it keeps the remainder from dividing by zero.
    bool aiming = aimingEvery > 0 && (spawned % aimingEvery) == aimingEvery - 1;
    Spawn(aiming ? Kind::Aiming : Kind::Chasing, position);
    ++spawned;
    --toSpawn;
}

void ShooterGame::Update() {
    float dt = engine().time().deltaTime();
    // The clock runs only while it is above zero, and a dead player keeps the closing message on
    // screen.
    if (messageTimer_ > 0.0f && (messageTimer_ -= dt) <= 0.0f && !playerDead) ShowMessage("");
    if (playerDead) {
        timer -= dt;
        if (timer <= 0.0f || engine().input().GetKeyDown(Key::R)) engine().LoadScene(scene().name());
        // Leaving here stops spawning, so no new enemy is given the target that PlayerDied took
        // from the others.
        return;
    }
    timer -= dt;
    if (toSpawn > 0) {
        if (timer <= 0.0f) {
            SpawnNext();
            // At most one enemy comes per frame. By default a wave of 4 takes three gaps, about
            // 1.35 seconds.
            timer = spawnInterval;
        }
    } else if (AliveCount() == 0) {
        // While enemies live, the branch below holds timer at wavePause + 1, by default 3.5. The
        // first frame without any still finds more than 2.5 and cuts it to 2.5; from then on it is
        // no longer above the pause and simply runs down.
        if (wave > 0 && timer > wavePause) timer = wavePause;  // the wave was just cleared
        if (timer <= 0.0f) StartWave();
    } else {
        timer = wavePause + 1.0f;
    }
    if ((straggleTimer_ -= dt) <= 0.0f) {
        straggleTimer_ = kStraggleInterval;
        CallStragglers();
    }
    ShowWave();
}

void ShooterGame::CallStragglers() {
    PlayerAim* p = player.Get();
    if (!p) return;
    Vec3 at = p->GetPosition();
    for (const Ref<Enemy>& ref : Enemy::enemyList()) {
        Enemy* e = ref.Get();
        // Only an idle enemy is sent: one with path points left keeps its path, and one within
        // chase range is left to its own rules.
        if (e && !e->IsDead() && e->state == Enemy::State::Normal && e->pathVectorList.empty() &&
            Distance(e->GetPosition(), at) >= Enemy::CHASE_RANGE)
            e->SetTargetPosition(at);
    }
    for (const Ref<EnemyAim>& ref : EnemyAim::enemyList()) {
        EnemyAim* e = ref.Get();
        if (e && !e->IsDead() && e->pathVectorList.empty() && Distance(e->GetPosition(), at) >= EnemyAim::CHASE_RANGE)
            e->SetTargetPosition(at);
    }
}

void ShooterGame::LateUpdate() {
    // Rebuilt each frame, because these are plain pointers and a character may have been destroyed
    // since the last one.
    scratch_.clear();
    if (PlayerAim* p = player.Get(); p && !p->IsDestroyRequested()) scratch_.push_back(&p->transform());
    for (const Ref<Enemy>& e : Enemy::enemyList())
        if (Enemy* enemy = e.Get(); enemy && !enemy->IsDestroyRequested()) scratch_.push_back(&enemy->transform());
    for (const Ref<EnemyAim>& e : EnemyAim::enemyList())
        if (EnemyAim* enemy = e.Get(); enemy && !enemy->IsDestroyRequested()) scratch_.push_back(&enemy->transform());
    // Pushing characters apart can shove one into a wall, so the walls have the last word, even if
    // two bodies overlap again until the next frame.
    KeepApart(scratch_);
    for (Transform* t : scratch_) KeepInside(*t);
}

void ShooterGame::KeepApart(std::vector<Transform*>& characters) const {
    // Enemies walk straight at the player; without this a wave would end as one stack of bodies. Each
    // overlapping pair is pushed half the overlap apart, the player (first) only by enemies of its size.
    const float minDistance = 2.0f * characterRadius;
    const size_t n = characters.size();
    std::vector<Vec2> positions(n);
    // Pushes are worked out on copies, so later pairs see the earlier pushes. There is a single
    // pass: parting one pair may press another together, which is left to the next frame.
    for (size_t i = 0; i < n; ++i) positions[i] = characters[i]->position().xy();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            Vec2 d = positions[j] - positions[i];
            // Spares distant pairs the square root in Length.
            if (std::abs(d.x) >= minDistance || std::abs(d.y) >= minDistance) continue;
            float len = d.Length();
            if (len >= minDistance) continue;
            // Two characters on the same spot have no direction between them, so they part along
            // x, the side depending on whether j is odd.
            Vec2 dir = len > 1e-4f ? d / len : Vec2{j % 2 ? 1.0f : -1.0f, 0.0f};
            // With radius 3 the distance kept is 6: a pair 4 apart overlaps by 2, and each one
            // moves 1.
            Vec2 push = dir * ((minDistance - len) * 0.5f);
            positions[i] = positions[i] - push;
            positions[j] = positions[j] + push;
        }
    for (size_t i = 0; i < n; ++i) {
        Vec3 p = characters[i]->position();
        if (p.x != positions[i].x || p.y != positions[i].y)
            characters[i]->SetPosition({positions[i].x, positions[i].y, p.z});
    }
}

void ShooterGame::KeepInside(Transform& character) const {
    Vec3 p = character.position();
    // std::clamp needs arenaMin to be no greater than arenaMax on both axes.
    Vec2 at{std::clamp(p.x, arenaMin.x, arenaMax.x), std::clamp(p.y, arenaMin.y, arenaMax.y)};
    const float r = characterRadius;
    for (const Rect& w : walls_) {
        // The wall is grown by the radius and the character treated as a point. The edge itself
        // counts as outside, so a character just put there is not moved again.
        if (at.x <= w.min.x - r || at.x >= w.max.x + r || at.y <= w.min.y - r || at.y >= w.max.y + r) continue;
        // Out along the side it is nearest to.
        float left = at.x - (w.min.x - r), right = (w.max.x + r) - at.x;
        float down = at.y - (w.min.y - r), up = (w.max.y + r) - at.y;
        // For a wall from (10, 0) to (20, 40), radius 3 and a character at (8, 20), the ways out
        // are left 1, right 15, down 23 and up 23, so x becomes 7. The minimum is one of the four
        // values itself, so comparing with == is exact; a tie goes to the first side tested.
        float least = std::min({left, right, down, up});
        if (least == left)
            at.x = w.min.x - r;
        else if (least == right)
            at.x = w.max.x + r;
        else if (least == down)
            at.y = w.min.y - r;
        else
            at.y = w.max.y + r;
    }
    if (at.x != p.x || at.y != p.y) character.SetPosition({at.x, at.y, p.z});
}

void ShooterGame::PlayerDied() {
    // A repeated death event must not start the restart delay again.
    if (playerDead) return;
    playerDead = true;
    timer = restartDelay;
    for (const Ref<Enemy>& e : Enemy::enemyList())
        if (Enemy* enemy = e.Get()) enemy->SetGetTarget({});
    for (const Ref<EnemyAim>& e : EnemyAim::enemyList())
        if (EnemyAim* enemy = e.Get()) enemy->SetGetTarget({});
    ShowMessage("YOU DIED IN WAVE " + std::to_string(wave) + "  ·  " + std::to_string(kills) +
                " KILLS  ·  R: AGAIN NOW");
}

void ShooterGame::ShowWave() {
    // Enemies still to come are counted in, so the number does not rise as a wave walks in.
    if (Text* label = waveLabel.Get())
        label->SetText("WAVE " + std::to_string(wave) + "     ENEMIES " + std::to_string(AliveCount() + toSpawn) +
                       "     KILLS " + std::to_string(kills));
}

void ShooterGame::ShowMessage(const std::string& text) {
    messageTimer_ = kMessageSeconds;
    Text* label = messageLabel.Get();
    if (!label) return;
    label->SetText(text);
    // The message stands on a dark plate of its own width, so it reads over the walls and the blood.
    Transform* plate = label->entity().transform().parent();
    // The plate is optional: a label without a parent, or whose parent has no image, still shows
    // its text.
    UiImage* backing = plate ? plate->entity().GetComponent<UiImage>() : nullptr;
    if (!backing) return;
    backing->SetEnabled(!text.empty());
    // Measured after SetText, so the width is that of the new text, plus 64 units in all.
    if (auto* rect = plate->entity().GetComponent<RectTransform>()) rect->sizeDelta.x = label->preferredWidth() + 64.0f;
}

// Relies on the getter made in Spawn, which hands out this target only while the player exists.
Vec3 ShooterGame::ChaseTarget::GetPosition() const { return game_.player->GetPosition(); }

void ShooterGame::ChaseTarget::Damage(Enemy& attacker) {
    PlayerAim* p = game_.player.Get();
    if (!p || p->IsDead() || p->IsDestroyRequested()) return;
    Vec3 position = p->GetPosition();
    // The blow lands a while after the strike began: a player who has run out of reach meanwhile dodged it.
    if (Distance(position, attacker.GetPosition()) > Enemy::ATTACK_RANGE) return;
    Vec3 dir = (position - attacker.GetPosition()).Normalized();
    Engine& engine = game_.engine();
    kit::BloodSpawner::Spawn(engine, position, dir);
    // The flag must enclose the call closely: the OnDamaged handler set up in Start reads it, and
    // a flag left on would count later shots as strikes.
    game_.striking_ = true;
    p->healthSystem->Damage(game_.chaseHitDamage);
    game_.striking_ = false;
    // Asked again because the blow just dealt may have killed. The return below keeps the
    // knockback off a player being destroyed.
    if (p->IsDead()) {
        // The same end as a shot's: the player flies off as a body.
        kit::FlyingBody::Create(engine, GameAssets::i().GetTemplate("enemyFlyingBodyTemplate"), position, dir);
        p->playerBase->DestroySelf();
        p->entity().Destroy();
        return;
    }
    // A player at (10, 0) struck from the left ends at (13, 0) by default. If that is inside a
    // wall, the next LateUpdate moves it out.
    p->transform().SetPosition(position + dir * game_.chaseKnockback);
}

}  // namespace ms::characters
