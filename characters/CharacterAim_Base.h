#pragma once
// A body-part character that points a weapon at any world point and fires at it: it owns the character's
// kit object (skeleton, animation, a composite weapon, a walker for the feet and one for the body and head)
// and has no frame work of its own. A controller on the same entity aims, shoots and walks it; listeners of
// OnShoot draw each shot and apply its damage. It builds itself when created, so controllers may call it
// from their own set-up. Needs a "Body" child with a mesh renderer.

#include <functional>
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

class CharacterAim_Base : public Behaviour {
public:
    /// One shot: the muzzle right after the shot started, and where the shot ends.
    struct OnShootEventArgs {
        Vec3 gunEndPointPosition;
        Vec3 shootPosition;
    };
    enum class WeaponType : int { Pistol = 0, Rifle = 1, Shotgun = 2 };

    /// Raised once per shot, after the shot has started; the sender is this behaviour.
    Event<OnShootEventArgs, CharacterAim_Base> OnShoot{"OnShoot"};

    std::shared_ptr<KitObject> vObject;
    UnitSkeleton* unitSkeleton = nullptr;
    UnitAnimation* unitAnimation = nullptr;
    std::shared_ptr<CompositeWeapon> unitSkeletonCompositeWeapon;
    std::shared_ptr<CompositeWalker> unitSkeletonCompositeWalker_BodyHead;
    std::shared_ptr<CompositeWalker> unitSkeletonCompositeWalker_Feet;
    TransformLink* objectTransform = nullptr;
    /// False from the start of a shot until the weapon reports it complete.
    bool canShoot = true;
    /// Unit vector towards the last aim target; zero until the first aim.
    Vec3 aimDir;
    /// The last direction given to PlayMoveAnim; zero until the first move.
    Vec3 lastMoveDir;

    /// The kit object of a character bound to `unitTransform` and its "Body" child; `spawnPosition` and
    /// `walkerSpeed` have no effect. A null sheet keeps the "Body" renderer's material.
    static std::shared_ptr<KitObject> CreateBasicUnit(Transform& unitTransform, Vec3 spawnPosition, float walkerSpeed,
                                                      std::shared_ptr<Material> materialSpriteSheet,
                                                      Component* owner = nullptr);

    /// Where a shot from `muzzle` at `target` ends: the target when a 2D ray between them (default layers)
    /// meets nothing, else one world unit past the first collider hit (z = 0), even beyond the target. A
    /// muzzle already inside a collider other than the `shooter`'s is a hit there.
    static Vec3 ShotEndPoint(Engine& engine, Vec3 muzzle, Vec3 target, const Entity* shooter = nullptr);

    Vec3 GetPosition() const;
    /// Gives the weapon the aim and shoot animations of that type (Rifle's for any unknown value).
    void SetWeaponType(WeaponType weaponType);
    WeaponType weaponType() const { return weaponType_; }
    /// Disabled, the kit stops updating the character (it keeps its pose).
    void SetVObjectEnabled(bool isEnabled);
    /// Makes the skeleton's current mesh the mesh of the "Body" child again.
    void RefreshBodySkeletonMesh();
    /// Ends the kit object (not the entity); controllers call it before destroying the entity.
    void DestroySelf();
    UnitAnimation& GetUnitAnimation() const;

    void SetAimTarget(Vec3 targetPosition);
    /// Fires at the point: the shot ends at the target, or one unit past the first collider on the way.
    /// Does not wait for a running shot; `onShootComplete` (may be empty) runs when the shot animation ends.
    void ShootTarget(Vec3 targetPosition, std::function<void()> onShootComplete = {});
    /// Feet walk along `moveDir`; the body and head walk facing the aim unless a shot plays.
    void PlayMoveAnim(Vec3 moveDir);
    /// Feet stand facing the last move; the body and head stand facing the aim unless a shot plays.
    void PlayIdleAnim();

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// The live kit object; throws MissingReference before set-up or after DestroySelf.
    KitObject& Object() const;

    WeaponType weaponType_ = WeaponType::Pistol;
    int muzzlePart_ = -1;
    int upperParts_[2] = {-1, -1};
    int shotsFired_ = 0;
};

}  // namespace ms::characters
