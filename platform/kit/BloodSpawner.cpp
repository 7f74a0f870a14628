/*
 * Simulates blood as records in a queue, each holding one quad of a shared particle mesh. A burst
 * appends a landed splat and then flying drops; the frame update moves the drops, turns slow ones
 * into splats, fades old splats and drops those that have gone. Whatever removes a record must
 * destroy its quad too, or the mesh slot stays taken. New records go to the back, so the front is
 * the oldest.
 */
#include "platform/kit/BloodSpawner.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/KitArt.h"
#include "platform/kit/KitMath.h"
#include "platform/kit/KitSystem.h"
#include "platform/kit/MeshParticleSystem.h"

namespace ms::kit {

namespace {
// In effect-scale units. Drops leave at 25-110 per second and land once below 6 per second, about a
// quarter to half a second later; a splat is 2-3 times its drop.
constexpr float kDrag = 7.0f, kLandSpeed = 6.0f, kSpreadDegrees = 35.0f;
constexpr int kSortingOrder = -30000;  // under the shells
}  // namespace

void BloodSpawner::Spawn(Engine& engine, Vec3 position, Vec3 direction) {
    Instance(engine).SpawnBlood(position, direction);
}

BloodSpawner& BloodSpawner::Instance(Engine& engine) {
    return SceneInstance<BloodSpawner>(engine, [&]() -> BloodSpawner& {
        return engine.scene().CreateEntity("Kit Blood").AddComponent<BloodSpawner>();
    });
}

void BloodSpawner::OnCreate() {
    MeshParticleSystem& particles = MeshParticleSystem::FindOrAdd(*this, art::kBlood, kSortingOrder);
    particles_ = &particles;
    if (particles.frames.empty()) particles.frames = art::SheetFrames(art::kBloodCells, 64.0f);
    scale_ = KitSystem::Of(engine()).effectScale();
}

void BloodSpawner::SpawnBlood(Vec3 position, Vec3 direction) {
    Random& random = engine().random();
    const Vec3 dir = direction.Normalized();
    const bool around = dir == Vec3{};
    // The splat on the spot first, so the drops land over it.
    Drop pool{MeshParticleSystem::kNoQuad, position, {}, random.Range(1.3f, 1.8f) * scale_, random.Range(0.8f, 1.0f)};
    // Landing comes before the quad is added, because it picks the cell, angle and size that the
    // quad is created with.
    Land(pool);
    pool.quad = particles_->AddQuad(position, pool.rotation, {pool.size, pool.size, 0}, false, pool.frame);
    if (pool.quad != MeshParticleSystem::kNoQuad) {
        Draw(pool);
        drops_.push_back(pool);
    }
    for (int i = 0; i < dropsPerBurst; ++i) {
        Vec3 d = around ? RandomDirectionXY(random) : RotateAboutZ(dir, random.Range(-kSpreadDegrees, kSpreadDegrees));
        Drop drop{MeshParticleSystem::kNoQuad, position, d * (random.Range(25.0f, 110.0f) * scale_),
                  random.Range(0.8f, 1.5f) * scale_, random.Range(0.75f, 1.1f)};
        // The drop cell is painted with its head towards +x, so turning it by the angle of flight
        // puts the tail behind.
        drop.rotation = AngleOfVector(d);
        drop.quad = particles_->AddQuad(position, drop.rotation, {drop.size * 2, drop.size, 0}, false, 0);
        if (drop.quad == MeshParticleSystem::kNoQuad) break;  // the mesh is full
        Draw(drop);
        drops_.push_back(drop);
    }
    Trim();
}

void BloodSpawner::Land(Drop& drop) {
    Random& random = engine().random();
    drop.landed = true;
    drop.velocity = {};
    // Cell 0 of the sheet is the flying drop; the splats start at cell 1.
    drop.frame = 1 + random.Range(0, art::kBloodCells - 1);
    drop.rotation = random.Range(0.0f, 360.0f);
    drop.size *= random.Range(2.0f, 3.0f);
}

void BloodSpawner::Draw(const Drop& d) {
    float alpha = 1.0f;
    // With the default 6 and 2 seconds, a splat that landed 7 seconds ago gets 1 - (7 - 6) / 2 =
    // 0.5. Without a fade time it vanishes at once instead of dividing by zero.
    if (d.landedFor > splatSeconds)
        alpha = fadeSeconds > 0.0f ? std::max(0.0f, 1.0f - (d.landedFor - splatSeconds) / fadeSeconds) : 0.0f;
    Vec3 size = d.landed ? Vec3{d.size, d.size, 0} : Vec3{d.size * 2, d.size, 0};
    particles_->UpdateQuad(d.quad, d.position, d.rotation, size, false, d.frame);
    particles_->SetQuadColor(d.quad, {d.shade, d.shade * 0.9f, d.shade * 0.9f, alpha});
}

void BloodSpawner::Trim() {
    // A negative limit counts as 0; otherwise the loop would go on to take the front of an empty
    // queue.
    while (dropCount() > std::max(maxDrops, 0)) {
        particles_->DestroyQuad(drops_.front().quad);
        drops_.pop_front();
    }
}

void BloodSpawner::Update() {
    const float dt = engine().time().deltaTime();
    // Exponential decay gives the same speed after a given time at any frame rate: 110 falls to 6
    // in ln(110 / 6) / 7, about 0.42 seconds.
    const float drag = std::exp(-kDrag * dt);
    for (Drop& d : drops_) {
        if (d.landed) {
            d.landedFor += dt;
            if (d.landedFor > splatSeconds) Draw(d);  // only fading splats change
            continue;
        }
        d.position += d.velocity * dt;
        d.velocity = d.velocity * drag;
        if (d.velocity.Length() < kLandSpeed * scale_) Land(d);
        Draw(d);
    }
    const float gone = splatSeconds + fadeSeconds;
    // The test also frees the quad, which works because erase_if tests each record exactly once.
    // Drops still in flight never expire here.
    std::erase_if(drops_, [&](const Drop& d) {
        if (!d.landed || d.landedFor < gone) return false;
        particles_->DestroyQuad(d.quad);
        return true;
    });
}

void BloodSpawner::Fields(FieldVisitor& v) {
    v.Field("dropsPerBurst", dropsPerBurst);
    v.Field("maxDrops", maxDrops);
    v.Field("splatSeconds", splatSeconds);
    v.Field("fadeSeconds", fadeSeconds);
    if (v.IsReading()) return;
    int count = dropCount();
    v.Field("dropCount", count);
}

}  // namespace ms::kit
