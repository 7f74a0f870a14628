/*
 * Turns the mesh a renderer shows into a separate entity that flies off and removes itself. Spawn
 * bakes the vertices into world space, centres them on the entity's origin and finds or adds the
 * components needed, so a template may supply as much or as little as it likes. Update then
 * derives speed, spin and fade from the age alone.
 */
#include "platform/bodyparts/FlyingUnitBody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace ms {

FlyingUnitBody& FlyingUnitBody::Spawn(Scene& scene, const Entity* bodyTemplate, const MeshRenderer& source, Vec3 dir) {
    // The copy is made in world space around the centre of what is drawn, so that it spins about the body
    // and not about the feet.
    Mesh mesh;
    // The mesh is copied by value because its vertices are rewritten below; the source keeps its
    // own. Without a mesh the body is empty and starts at the source's position.
    if (const MeshFilter* filter = source.entity().GetComponent<MeshFilter>(); filter && filter->sharedMesh())
        mesh = *filter->sharedMesh();
    Mat4 toWorld = source.transform().LocalToWorld();
    Vec3 lo{}, hi{};
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vec3& v = mesh.vertices[i];
        v = toWorld.MultiplyPoint(v);
        // The first vertex starts the box; starting from zero would wrongly include the world
        // origin. Vertices from x = 10 to 14 give centre 12 and are stored as -2 to 2.
        lo = i == 0 ? v : Vec3{std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = i == 0 ? v : Vec3{std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    Vec3 centre = mesh.vertices.empty() ? source.transform().position() : (lo + hi) * 0.5f;
    for (Vec3& v : mesh.vertices) v -= centre;

    Entity& e = bodyTemplate ? scene.Instantiate(*bodyTemplate, centre) : scene.CreateEntity("FlyingBody");
    if (!bodyTemplate) e.transform().SetPosition(centre);
    MeshFilter* filter = e.GetComponentInChildren<MeshFilter>();
    if (!filter) filter = &e.AddComponent<MeshFilter>();
    filter->SetSharedMesh(std::make_shared<Mesh>(std::move(mesh)));
    MeshRenderer* renderer = filter->entity().GetComponent<MeshRenderer>();
    // Only a renderer added here takes the source's sorting; a template's renderer keeps its own.
    if (!renderer) {
        renderer = &filter->entity().AddComponent<MeshRenderer>();
        renderer->sortingLayer = source.sortingLayer;
        renderer->sortingOrder = source.sortingOrder;
    }
    if (!renderer->sharedMaterial()) renderer->SetSharedMaterial(source.sharedMaterial());
    FlyingUnitBody* flying = e.GetComponent<FlyingUnitBody>();
    if (!flying) flying = &e.AddComponent<FlyingUnitBody>();
    flying->direction = dir.Normalized();
    // With no direction in the plane the body flies down the screen.
    if (flying->direction.x == 0.0f && flying->direction.y == 0.0f) flying->direction = {0.0f, -1.0f, 0.0f};
    return *flying;
}

void FlyingUnitBody::Fields(FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("drag", drag);
    v.Field("spin", spin);
    v.Field("lifetime", lifetime);
    v.Field("fadeAfter", fadeAfter);
    v.Field("direction", direction);
    v.Field("age", age_);
}

void FlyingUnitBody::Update() {
    float dt = engine().time().deltaTime();
    age_ += dt;
    // With the default values the speed falls from 140 to about 11.5 after one second, for some 51
    // units of travel in all.
    float currentSpeed = speed * std::exp(-drag * age_);
    transform().SetPosition(transform().position() + direction * (currentSpeed * dt));
    // Turning against the flight reads as being knocked over backwards.
    float turn = direction.x >= 0.0f ? -spin : spin;
    Vec3 euler = transform().localEulerAngles();
    // Half the drag is used here, so the spin dies down more slowly than the slide.
    transform().SetLocalEulerAngles({euler.x, euler.y, euler.z + turn * dt * std::exp(-drag * age_ * 0.5f)});
    MeshRenderer* renderer = entity().GetComponentInChildren<MeshRenderer>();
    // The second test avoids dividing by zero when no time is left for a fade. With the defaults,
    // age 0.725 gives t = 0.5 and half opacity.
    if (renderer && age_ > fadeAfter && lifetime > fadeAfter) {
        float t = std::clamp((age_ - fadeAfter) / (lifetime - fadeAfter), 0.0f, 1.0f);
        Color c = renderer->material().color();
        c.a = 1.0f - t;
        renderer->material().SetColor("_Color", c);
    }
    if (age_ >= lifetime) entity().Destroy();
}

}  // namespace ms
