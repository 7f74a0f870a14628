/*
 * Turns the frame-to-frame movement of the player and both kinds of enemy into footprints and dirt
 * puffs. Each LateUpdate drops dead walkers, rebuilds known_ from the survivors and lets Track add
 * newcomers, then measures movement in x and y and passes full strides to Step. walkers_ holds the
 * state of each character, while known_ only answers whether a transform is already listed.
 */
#include "characters/ShooterTracks.h"

#include "characters/Enemy.h"
#include "characters/EnemyAim.h"
#include "characters/PlayerAim.h"
#include "effects/DirtParticleSystemHandler.h"
#include "effects/FootprintParticleSystemHandler.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Transform.h"

namespace ms::characters {

namespace {
// A jump this long in one frame is a knock-back or a spawn, not walking.
constexpr float kLongestStride = 12.0f;
}  // namespace

void ShooterTracks::Fields(FieldVisitor& v) {
    v.Field("stepLength", stepLength);
    v.Field("footApart", footApart);
    v.Field("puffSpeed", puffSpeed);
    // The two counters are written out but not read back.
    if (v.IsReading()) return;
    v.Field("footprints", footprints);
    v.Field("puffs", puffs);
}

void ShooterTracks::Track(Transform& transform) {
    if (transform.IsDestroyRequested() || transform.entity().IsDestroyRequested()) return;
    // A newcomer's last position is where it stands now, so its first measured move is zero.
    if (known_.insert(&transform).second) walkers_.push_back({Ref<Transform>(&transform), transform.position()});
}

void ShooterTracks::LateUpdate() {
    // Gone characters leave the list first, so a new one born at the same address starts afresh.
    std::erase_if(walkers_, [](const Walker& w) { return !w.transform; });
    known_.clear();
    for (const Walker& w : walkers_) known_.insert(w.transform.Get());
    if (PlayerAim* p = PlayerAim::instance()) Track(p->transform());
    for (const Ref<Enemy>& e : Enemy::enemyList())
        if (Enemy* enemy = e.Get()) Track(enemy->transform());
    for (const Ref<EnemyAim>& e : EnemyAim::enemyList())
        if (EnemyAim* enemy = e.Get()) Track(enemy->transform());

    for (Walker& w : walkers_) {
        Vec3 now = w.transform->position();
        Vec3 moved = now - w.last;
        moved.z = 0.0f;
        float length = moved.Length();
        w.last = now;
        if (length <= 0.0f || length > kLongestStride) continue;
        w.travelled += length;
        if (w.travelled < stepLength) continue;
        // The remainder carries over: with a stepLength of 6, 5 travelled plus a move of 4 gives
        // one step and leaves 3.
        w.travelled -= stepLength;
        Step(w, moved / length);
    }
}

void ShooterTracks::Step(Walker& walker, Vec3 dir) {
    Vec3 feet = walker.transform->position();
    Vec3 side{-dir.y, dir.x, 0.0f};  // to the left of the walk
    walker.leftFoot = !walker.leftFoot;
    Vec3 foot = feet + side * (walker.leftFoot ? footApart : -footApart);
    if (auto* prints = effects::FootprintParticleSystemHandler::Instance()) {
        prints->SpawnFootprint(foot, dir);
        ++footprints;
    }
    // puff starts false, so the first step raises dirt and the second does not.
    walker.puff = !walker.puff;
    if (!walker.puff) return;
    if (auto* dirt = effects::DirtParticleSystemHandler::Instance()) {
        dirt->SpawnDirt(foot - dir, dir * -puffSpeed);
        ++puffs;
    }
}

}  // namespace ms::characters
