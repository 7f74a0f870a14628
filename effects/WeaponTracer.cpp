#include "effects/WeaponTracer.h"

#include "platform/bodyparts/GameAssets.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/KitMath.h"
#include "platform/kit/TimedUpdater.h"
#include "platform/kit/WorldMesh.h"
#include "platform/render/Material.h"

namespace ms::effects {

void WeaponTracer::Create(Vec3 fromPosition, Vec3 targetPosition) {
    GameAssets& assets = GameAssets::i();
    Engine& engine = assets.engine();
    const Vec3 shootDir = (targetPosition - fromPosition).Normalized();
    const float distance = Distance(fromPosition, targetPosition);
    const float angle = kit::AngleOfVector(shootDir);
    const Vec3 centre = fromPosition + shootDir * distance * 0.5f;

    // Each tracer has its own copy: the texture scale follows its own length.
    std::shared_ptr<Material> material = assets.GetMaterial("tracerMaterial")->Clone();
    material->SetTextureScale("_MainTex", {1.0f, distance * kRepeatPerUnit});

    // Turned by -90 degrees so that the quad's height, its local y, runs along the shot.
    kit::WorldMesh& mesh = kit::WorldMesh::Create(engine, centre, angle - 90.0f, kWidth, distance, std::move(material),
                                                  kSortingOffset, {1, 1, 0});
    mesh.entity().name = "Weapon Tracer";
    mesh.SetUvPixels(0, 0, 16, 256);

    WeaponTracer& tracer = mesh.entity().AddComponent<WeaponTracer>();
    tracer.worldMesh = &mesh;
    tracer.shootDir = shootDir;
    tracer.frame = 0;
    tracer.frameBase = 0;
    tracer.timer = kTick;
    tracer.framerate = kTick;
    Ref<WeaponTracer> running = &tracer;
    kit::TimedUpdater::Until(
        engine, [running, &engine] { return running->Tick(engine.time().deltaTime()); }, &tracer);
}

bool WeaponTracer::Tick(float frameTime) {
    timer -= frameTime;
    if (timer >= 0.0f) return false;
    // One tick however long the frame was: a timer still below zero brings the next tick next frame.
    timer += framerate;
    frame += 1;
    if (frame >= kTicks) {
        worldMesh->DestroySelf();
        return true;
    }
    worldMesh->Move(shootDir * kSlide);
    worldMesh->SetUvPixels(static_cast<float>(frameBase * 64 + frame * 16), 0, 16, 256);
    return false;
}

void WeaponTracer::Fields(FieldVisitor& v) {
    v.Field("worldMesh", worldMesh);
    v.Field("shootDir", shootDir);
    v.Field("timer", timer);
    v.Field("framerate", framerate);
    v.Field("frame", frame);
    v.Field("frameBase", frameBase);
}

}  // namespace ms::effects
