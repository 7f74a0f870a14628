#pragma once
// A simpler aiming character than CharacterAim_Base: a body-part character with a fixed pistol that aims at
// a world point, fires at it (the shot ends at the target or one unit past the first collider) and raises
// OnShoot per shot. It builds itself before its first frame, so controllers call it from their frame work.
// Needs a "Body" child with a mesh renderer.

#include <memory>

#include "characters/CompositeWalker.h"
#include "platform/bodyparts/CompositeWeapon.h"
#include "platform/bodyparts/KitObject.h"
#include "platform/bodyparts/TransformLink.h"
#include "platform/bodyparts/UnitAnimation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/render/Material.h"

namespace ms::characters {

class PlayerAim_Base : public Behaviour {
public:
    /// One shot: the muzzle right after the shot started, and where the shot ends.
    struct OnShootEventArgs {
        Vec3 gunEndPointPosition;
        Vec3 shootPosition;
    };

    /// Raised once per shot; the sender is this behaviour.
    Event<OnShootEventArgs, PlayerAim_Base> OnShoot{"OnShoot"};

    std::shared_ptr<KitObject> vObject;
    UnitSkeleton* unitSkeleton = nullptr;
    UnitAnimation* unitAnimation = nullptr;
    std::shared_ptr<CompositeWeapon> unitSkeletonCompositeWeapon;
    std::shared_ptr<CompositeWalker> unitSkeletonCompositeWalker_BodyHead;
    std::shared_ptr<CompositeWalker> unitSkeletonCompositeWalker_Feet;
    TransformLink* objectTransform = nullptr;
    bool canShoot = true;
    Vec3 aimDir;
    Vec3 lastMoveDir;

    /// The same kit object as CharacterAim_Base::CreateBasicUnit builds.
    static std::shared_ptr<KitObject> CreateBasicUnit(Transform& unitTransform, Vec3 spawnPosition, float walkerSpeed,
                                                      std::shared_ptr<Material> materialSpriteSheet,
                                                      Component* owner = nullptr);

    Vec3 GetPosition() const;
    void DestroySelf();
    UnitAnimation& GetUnitAnimation() const;
    void SetAimTarget(Vec3 targetPosition);
    void ShootTarget(Vec3 targetPosition);
    void PlayMoveAnim(Vec3 moveDir);
    void PlayIdleAnim();

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override {}
    void OnDestroy() override;

private:
    /// The live kit object; throws MissingReference before set-up or after DestroySelf.
    KitObject& Object() const;

    int muzzlePart_ = -1;
    int upperParts_[2] = {-1, -1};
};

}  // namespace ms::characters
