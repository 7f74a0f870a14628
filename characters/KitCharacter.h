#pragma once
// The steps that the body-part characters made of one kit object and two walkers share (CharacterAim_Base,
// PlayerAim_Base, CharacterLookAt_Base): building the kit object, the walkers and the pistol, the check for
// a live kit object, handing the body its mesh back, aiming, starting a shot, and walking the feet apart
// from the body and head. Each works on the character's own fields of the same names (vObject,
// unitSkeleton, unitSkeletonCompositeWalker_Feet, aimDir, ...).

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "characters/CharacterAim_Base.h"
#include "characters/CompositeWalker.h"
#include "platform/bodyparts/CompositeWeapon.h"
#include "platform/bodyparts/KitObject.h"
#include "platform/bodyparts/TransformLink.h"
#include "platform/bodyparts/UnitAnimation.h"
#include "platform/bodyparts/UnitBody.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Transform.h"

namespace ms::characters {

/// Builds `c`'s kit object for its own entity (no sprite sheet, so the "Body" renderer keeps its material)
/// and keeps the object's unit animation, unit skeleton and transform link.
template <class Character>
void BuildKitObject(Character& c) {
    c.vObject = Character::CreateBasicUnit(c.transform(), c.transform().position(), 0.0f, nullptr, &c);
    c.unitAnimation = &c.vObject->template Require<UnitAnimation>();
    c.unitSkeleton = &c.vObject->template Require<UnitSkeleton>();
    c.objectTransform = &c.vObject->template Require<TransformLink>();
}

/// `c`'s kit object while it lives; before set-up or after DestroySelf it throws MissingReference that
/// names `typeName` and the entity, followed by `hint`.
template <class Character>
KitObject& LiveKitObject(const Character& c, std::string_view typeName, std::string_view hint = {}) {
    if (!c.vObject || c.vObject->IsDestroyed())
        throw MissingReference(std::string(typeName) + " on " + c.entity().Path() + " has no kit object" +
                               std::string(hint));
    return *c.vObject;
}

/// Hands the unit skeleton's current mesh to the body of `object` (c's live kit object) again, after
/// another skeleton has drawn into the same "Body".
template <class Character>
void RefreshBodyMesh(Character& c, KitObject& object) {
    UnitBody& body = object.Require<UnitBody>();
    c.unitSkeleton->Refresh();
    body.ReceiveMesh(c.unitSkeleton->mesh());
}

/// Creates the weapon of `c` with the four single animations named, attaches it to the kit object and
/// activates it.
template <class Character>
void AttachCompositeWeapon(Character& c, const char* aimRight, const char* aimLeft, const char* shootRight,
                           const char* shootLeft) {
    UnitAnimation& animation = *c.unitAnimation;
    c.unitSkeletonCompositeWeapon =
        std::make_shared<CompositeWeapon>(*c.unitSkeleton, animation.GetAnim(aimRight), animation.GetAnim(aimLeft),
                                          animation.GetAnim(shootRight), animation.GetAnim(shootLeft));
    c.vObject->AddRelatedObject(c.unitSkeletonCompositeWeapon);
    c.unitSkeletonCompositeWeapon->Activate();
}

/// Creates the body-and-head walker ("Body", "Head"), then the feet walker ("FootL", "FootR"), both walking
/// "dMarine_Walk" and standing "dMarine_Idle", and attaches each to the kit object.
template <class Character>
void AttachCompositeWalkers(Character& c) {
    c.unitSkeletonCompositeWalker_BodyHead = std::make_shared<CompositeWalker>(
        c.vObject.get(), *c.unitSkeleton, "dMarine_Walk", "dMarine_Idle", std::vector<std::string>{"Body", "Head"});
    c.vObject->AddRelatedObject(c.unitSkeletonCompositeWalker_BodyHead);
    c.unitSkeletonCompositeWalker_Feet = std::make_shared<CompositeWalker>(
        c.vObject.get(), *c.unitSkeleton, "dMarine_Walk", "dMarine_Idle", std::vector<std::string>{"FootL", "FootR"});
    c.vObject->AddRelatedObject(c.unitSkeletonCompositeWalker_Feet);
}

/// `aimDir` becomes the unit vector from the kit object (`object`, the live vObject) to the target, and the
/// weapon turns to it.
template <class Character>
void AimAt(Character& c, KitObject& object, Vec3 targetPosition) {
    c.aimDir = (targetPosition - object.GetPosition()).Normalized();
    c.unitSkeletonCompositeWeapon->SetAimTarget(targetPosition);
}

/// Starts a shot of `c`, already aimed at `targetPosition`: reads the muzzle, finds the shot's end
/// (CharacterAim_Base::ShotEndPoint), sets canShoot false, restarts "dMarine_Attack" facing the aim on `upperParts`
/// and has the weapon shoot at the end, calling `onComplete` when its animation ends. Returns the muzzle
/// read again right after, and the end.
template <class Character>
typename Character::OnShootEventArgs StartShot(Character& c, int muzzlePart, std::span<const int> upperParts,
                                               Vec3 targetPosition, std::function<void()> onComplete) {
    Vec3 muzzle = c.unitSkeleton->BodyPartWorldPosition(muzzlePart);
    Vec3 end = CharacterAim_Base::ShotEndPoint(c.engine(), muzzle, targetPosition, &c.entity());
    c.canShoot = false;
    const AnimationType& attack = c.unitAnimation->GetAnimType("dMarine_Attack");
    c.unitSkeleton->RestartBodyPartAnimation(upperParts, attack.Get(DirectionOf(c.aimDir.xy())));
    c.unitSkeletonCompositeWeapon->Shoot(end, std::move(onComplete));
    Vec3 gunEnd = c.unitSkeleton->BodyPartWorldPosition(muzzlePart);
    return {gunEnd, end};
}

/// One walk or idle request of an aiming character: the feet follow `feetDir`; the body and head face the
/// aim, unless a shot plays (then they keep its attack pose).
template <class Character>
void WalkFeetAndBody(Character& c, bool isMoving, Vec3 feetDir) {
    c.unitSkeletonCompositeWalker_Feet->UpdateBodyParts(isMoving, feetDir);
    if (c.canShoot) c.unitSkeletonCompositeWalker_BodyHead->UpdateBodyParts(isMoving, c.aimDir);
}

/// Visits the two walkers and the transform link's position, as every such character dumps them.
template <class Character>
void VisitWalkersAndLink(FieldVisitor& v, Character& c) {
    if (c.unitSkeletonCompositeWalker_BodyHead)
        v.Field("unitSkeletonCompositeWalker_BodyHead", *c.unitSkeletonCompositeWalker_BodyHead);
    if (c.unitSkeletonCompositeWalker_Feet)
        v.Field("unitSkeletonCompositeWalker_Feet", *c.unitSkeletonCompositeWalker_Feet);
    if (c.objectTransform) {
        Vec3 linked = c.objectTransform->GetPosition();
        v.Field("objectTransform", linked);
    }
}

}  // namespace ms::characters
