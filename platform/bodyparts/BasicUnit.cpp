/*
 * Assembles a character's kit object from parts that call into each other. The updater advances
 * the skeleton, which hands its meshes to the body and converts local points through it. The
 * caller must keep the returned pointer, since the kit itself holds only a weak one.
 */
#include "platform/bodyparts/BasicUnit.h"

#include "platform/bodyparts/BodyPartSystem.h"
#include "platform/bodyparts/TransformLink.h"
#include "platform/bodyparts/UnitBody.h"
#include "platform/core/Engine.h"

namespace ms {

std::shared_ptr<KitObject> CreateBasicUnit(Transform& unitTransform, std::shared_ptr<Material> spriteSheet,
                                           Component* owner) {
    Engine& engine = unitTransform.engine();
    BodyPartSystem& kit = engine.Get<BodyPartSystem>();
    // Fetched before the object is created, so a failed load throws with nothing yet registered in
    // the kit.
    std::shared_ptr<const UnitLibrary> library = kit.library();
    std::shared_ptr<KitObject> object = kit.CreateObject(UpdateGroup::Unit, owner);
    TransformLink& link = object->Attach(std::make_shared<TransformLink>(unitTransform));
    UnitBody& body = object->Attach(std::make_shared<UnitBody>(unitTransform, std::move(spriteSheet)));
    UnitSkeleton& skeleton = object->Attach(std::make_shared<UnitSkeleton>(
        library, 1.0f, [&body](Vec3 local) { return body.LocalToWorld(local); },
        [&body](const std::shared_ptr<Mesh>& mesh) { body.ReceiveMesh(mesh); }));
    // What an animation callback throws is reported for the owner, and the rest of the update goes on.
    std::weak_ptr<KitObject> weak = object;
    // The handler is kept by a part of the object, so a shared pointer here would form a cycle and
    // keep the object alive for good.
    skeleton.SetErrorHandler([&kit, weak](std::exception_ptr error) {
        if (auto o = weak.lock()) kit.ReportError(*o, error);
    });
    object->SetActiveLogic(std::make_shared<SkeletonUpdater>(skeleton));
    object->Attach(std::make_shared<UnitAnimation>(skeleton));
    object->SetPositionProvider([&link] { return link.GetPosition(); });
    return object;
}

}  // namespace ms
