#pragma once
// A weaponless body-part character whose feet and upper body are animated apart, so that the body and
// head can face the point it looks at while the feet walk elsewhere: a kit object and two walkers, built
// when the behaviour is created. It requests no animation by itself; a controller calls the operations of
// each body half. Needs a "Body" child with a mesh renderer.

#include <memory>

#include "characters/CompositeWalker.h"
#include "platform/bodyparts/KitObject.h"
#include "platform/bodyparts/TransformLink.h"
#include "platform/bodyparts/UnitAnimation.h"
#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"

namespace ms::characters {

class CharacterLookAt_Base : public Behaviour {
public:
    std::shared_ptr<KitObject> vObject;
    UnitSkeleton* unitSkeleton = nullptr;
    UnitAnimation* unitAnimation = nullptr;
    std::shared_ptr<CompositeWalker> unitSkeletonCompositeWalker_BodyHead;
    std::shared_ptr<CompositeWalker> unitSkeletonCompositeWalker_Feet;
    TransformLink* objectTransform = nullptr;

    /// The same kit object as CharacterAim_Base::CreateBasicUnit builds.
    static std::shared_ptr<KitObject> CreateBasicUnit(Transform& unitTransform, Vec3 spawnPosition, float walkerSpeed,
                                                      std::shared_ptr<Material> materialSpriteSheet,
                                                      Component* owner = nullptr);

    Vec3 GetPosition() const;
    void SetVObjectEnabled(bool isEnabled);
    void RefreshBodySkeletonMesh();
    void DestroySelf();
    UnitAnimation& GetUnitAnimation() const;
    void PlayFeetIdleAnim(Vec3 animDir);
    void PlayBodyHeadIdleAnim(Vec3 animDir);
    void PlayFeetWalkAnim(Vec3 animDir);
    void PlayBodyHeadWalkAnim(Vec3 animDir);
    /// The body and head take the "dMarine_Attack" pose for `animDir`.
    void PlayBodyHeadShootAnim(Vec3 animDir);

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    KitObject& Object() const;

    int upperParts_[2] = {-1, -1};
};

}  // namespace ms::characters
