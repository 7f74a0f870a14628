#include "platform/kit/ShellSpawner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/KitArt.h"
#include "platform/kit/KitMath.h"
#include "platform/kit/KitSystem.h"
#include "platform/kit/MeshParticleSystem.h"

namespace ms::kit {

namespace {
// In effect-scale units: a shell is 2.2 x 0.92, thrown at 45-70 per second, sliding to rest in about
// half a second; it hops (grows, as if nearer the eye) for its first 0.3 s.
constexpr float kLength = 2.2f, kWidth = 0.92f;
constexpr float kDrag = 6.0f, kSpinDrag = 4.0f, kRestSpeed = 0.6f;
constexpr float kHopSeconds = 0.3f, kHop = 0.45f;
// Ground decals draw under everything that sorts by position.
constexpr int kSortingOrder = -29000;
}  // namespace

void ShellSpawner::Spawn(Engine& engine, Vec3 position, Vec3 direction) {
    Instance(engine).SpawnShell(position, direction);
}

ShellSpawner& ShellSpawner::Instance(Engine& engine) {
    return SceneInstance<ShellSpawner>(engine, [&]() -> ShellSpawner& {
        return engine.scene().CreateEntity("Kit Shells").AddComponent<ShellSpawner>();
    });
}

void ShellSpawner::OnCreate() {
    particles_ = &MeshParticleSystem::FindOrAdd(*this, art::kShell, kSortingOrder);
    scale_ = KitSystem::Of(engine()).effectScale();
}

int ShellSpawner::flyingCount() const {
    return static_cast<int>(std::count_if(shells_.begin(), shells_.end(), [](const Shell& s) { return !s.resting; }));
}

void ShellSpawner::SpawnShell(Vec3 position, Vec3 direction) {
    Random& random = engine().random();
    Vec3 dir = direction.Normalized();
    if (dir == Vec3{}) dir = RandomDirectionXY(random);
    // The spin's speed and its sign are drawn in two statements: inside one product the order of the two
    // draws would be the compiler's choice.
    const float speed = random.Range(45.0f, 70.0f) * scale_;
    const float rotation = random.Range(0.0f, 360.0f);
    const float spinSpeed = random.Range(540.0f, 1080.0f);
    const float spin = random.Value() < 0.5f ? -spinSpeed : spinSpeed;
    Shell shell{MeshParticleSystem::kNoQuad, position, dir * speed, rotation, spin};
    shell.quad = particles_->AddQuad(position, shell.rotation, {kLength * scale_, kWidth * scale_, 0}, false, 0);
    if (shell.quad == MeshParticleSystem::kNoQuad) return;  // the mesh is full: this shell is not shown
    shells_.push_back(shell);
    while (shellCount() > std::max(maxShells, 0)) {
        particles_->DestroyQuad(shells_.front().quad);
        shells_.pop_front();
    }
}

void ShellSpawner::Draw(const Shell& s) {
    float hop = 1.0f;
    // A shell seen from the side arcs down instead of hopping towards the eye.
    if (s.age < kHopSeconds && gravity <= 0.0f) hop += kHop * std::sin(std::numbers::pi_v<float> * s.age / kHopSeconds);
    particles_->UpdateQuad(s.quad, s.position, s.rotation, {kLength * scale_ * hop, kWidth * scale_ * hop, 0}, false,
                           0);
}

void ShellSpawner::Update() {
    const float dt = engine().time().deltaTime();
    const float drag = std::exp(-kDrag * dt), spinDrag = std::exp(-kSpinDrag * dt);
    if (gravity > 0.0f) {
        UpdateFalling(dt, drag);
        return;
    }
    for (Shell& s : shells_) {
        if (s.resting) continue;
        s.age += dt;
        s.position += s.velocity * dt;
        s.rotation = std::fmod(s.rotation + s.spin * dt, 360.0f);
        s.velocity = s.velocity * drag;
        s.spin *= spinDrag;
        if (s.velocity.Length() < kRestSpeed * scale_ && s.age >= kHopSeconds) s.resting = true;
        Draw(s);
    }
}

void ShellSpawner::UpdateFalling(float dt, float drag) {
    // Air slows a falling shell far less than the ground slows a sliding one: a fifth of the drag, and
    // the spin keeps going.
    const float airDrag = std::pow(drag, 0.2f);
    for (Shell& s : shells_) {
        s.age += dt;
        s.velocity = s.velocity * airDrag;
        s.velocity.y -= gravity * dt;
        s.position += s.velocity * dt;
        s.rotation = std::fmod(s.rotation + s.spin * dt, 360.0f);
        Draw(s);
        if (lifetime > 0.0f && s.age > lifetime * (2.0f / 3.0f)) {
            const float left = std::clamp((lifetime - s.age) / (lifetime / 3.0f), 0.0f, 1.0f);
            particles_->SetQuadColor(s.quad, {1, 1, 1, left});
        }
    }
    while (lifetime > 0.0f && !shells_.empty() && shells_.front().age >= lifetime) {
        particles_->DestroyQuad(shells_.front().quad);
        shells_.pop_front();
    }
}

void ShellSpawner::Fields(FieldVisitor& v) {
    v.Field("maxShells", maxShells);
    v.Field("gravity", gravity);
    v.Field("lifetime", lifetime);
    if (v.IsReading()) return;
    int count = shellCount(), flying = flyingCount();
    v.Field("shellCount", count);
    v.Field("flyingCount", flying);
}

}  // namespace ms::kit
