/*
 * Keeps a list of flying dirt puffs, each tied to one quad of the mesh particle system. SpawnDirt
 * adds the quad and stores its index; Update then ages, moves and redraws every puff through that
 * index, and gives the quad back when the puff ends. OnCreate must run before SpawnDirt, since it
 * fetches the particle system and empties the list.
 */
#include "effects/DirtParticleSystemHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/MeshParticleSystem.h"

namespace ms::effects {

void DirtParticleSystemHandler::Single::Fields(FieldVisitor& v) {
    v.Field("meshParticleSystem", meshParticleSystem);
    v.Field("position", position);
    v.Field("direction", direction);
    v.Field("quadIndex", quadIndex);
    v.Field("quadSize", quadSize);
    v.Field("moveSpeed", moveSpeed);
    v.Field("uvIndex", uvIndex);
    v.Field("uvIndexTimer", uvIndexTimer);
    v.Field("uvIndexTimerMax", uvIndexTimerMax);
}

Ref<DirtParticleSystemHandler>& DirtParticleSystemHandler::instance() {
    static Ref<DirtParticleSystemHandler> current;
    return current;
}

DirtParticleSystemHandler* DirtParticleSystemHandler::Instance() { return instance().Get(); }

void DirtParticleSystemHandler::OnCreate() {
    // A newer handler simply replaces the older one as the shared instance.
    instance() = this;
    meshParticleSystem = GetComponent<kit::MeshParticleSystem>();
    singleList.clear();
}

void DirtParticleSystemHandler::SpawnDirt(Vec3 position, Vec3 direction) {
    Single single;
    single.meshParticleSystem = meshParticleSystem;
    single.position = position;
    single.direction = direction;
    single.moveSpeed = engine().random().Range(20.0f, 30.0f);
    single.quadIndex = single.meshParticleSystem->AddQuad(position, 0.0f, single.quadSize, false, 0);
    singleList.push_back(single);
}

void DirtParticleSystemHandler::Update() {
    const float dt = engine().time().deltaTime();
    for (size_t i = 0; i < singleList.size();) {
        Single& s = singleList[i];
        s.uvIndexTimer += dt;
        if (s.uvIndexTimer >= s.uvIndexTimerMax) {
            s.uvIndex += 1;
            // Subtracting keeps the leftover time, so frames hold their average pace; a single
            // update advances one frame at most.
            s.uvIndexTimer -= s.uvIndexTimerMax;
        }
        s.position += s.direction * s.moveSpeed * dt;
        s.meshParticleSystem->UpdateQuad(s.quadIndex, s.position, 0.0f, s.quadSize, false, s.uvIndex);
        // At speed 20 and a dt of 0.02, the puff loses 1.4 and goes on at 18.6.
        s.moveSpeed += s.moveSpeed * kSpeedDecay * dt;
        // Normally the frames run out first, after about 0.8 s, when a puff that began at 30 still
        // moves at nearly 2. A dt above roughly 0.29 s turns the speed negative, and the speed
        // test ends the puff at once.
        if (s.uvIndex > kLastFrame || s.moveSpeed < kStopSpeed) {
            s.meshParticleSystem->DestroyQuad(s.quadIndex);
            // The next puff moves into this index: look at the same index again.
            singleList.erase(singleList.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }
}

void DirtParticleSystemHandler::Fields(FieldVisitor& v) {
    if (!v.IsReading()) {
        // This flag is worked out for writing only; reading does not change which handler is
        // current.
        bool isInstance = instance().Get() == this;
        v.Field("Instance", isInstance);
    }
    v.Field("meshParticleSystem", meshParticleSystem);
    v.Field("singleList", singleList);
}

}  // namespace ms::effects
