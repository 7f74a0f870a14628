/*
 * Builds a kit object when the component is created and lets a controller animate its feet and its
 * upper body separately. Idle and walk requests go to one of two composite walkers, while the
 * shoot pose is written straight onto the body and head parts. The kit pointers are filled in
 * OnCreate, so the animation calls are valid only after it, and each of them passes through
 * Object() first.
 */
#include "characters/CharacterLookAt_Base.h"

#include "characters/CharacterAim_Base.h"
#include "characters/KitCharacter.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"

namespace ms::characters {

std::shared_ptr<KitObject> CharacterLookAt_Base::CreateBasicUnit(Transform& unitTransform, Vec3 spawnPosition,
                                                                 float walkerSpeed,
                                                                 std::shared_ptr<Material> materialSpriteSheet,
                                                                 Component* owner) {
    return CharacterAim_Base::CreateBasicUnit(unitTransform, spawnPosition, walkerSpeed, std::move(materialSpriteSheet),
                                              owner);
}

void CharacterLookAt_Base::OnCreate() {
    // Must come first: the part lookups below already go through unitSkeleton, which is null until
    // the kit object is built.
    BuildKitObject(*this);
    // The part indices are looked up once and kept, so a shoot pose needs no search by name.
    upperParts_[0] = unitSkeleton->BodyPart("Body");
    upperParts_[1] = unitSkeleton->BodyPart("Head");
    AttachCompositeWalkers(*this);
}

void CharacterLookAt_Base::OnDestroy() {
    if (vObject) vObject->Destroy();
}

KitObject& CharacterLookAt_Base::Object() const { return LiveKitObject(*this, "CharacterLookAt_Base"); }

Vec3 CharacterLookAt_Base::GetPosition() const { return transform().position(); }

void CharacterLookAt_Base::SetVObjectEnabled(bool isEnabled) { Object().SetEnabled(isEnabled); }

void CharacterLookAt_Base::RefreshBodySkeletonMesh() { RefreshBodyMesh(*this, Object()); }

void CharacterLookAt_Base::DestroySelf() {
    if (vObject) vObject->Destroy();
}

UnitAnimation& CharacterLookAt_Base::GetUnitAnimation() const {
    // Called for its check of the kit object, not for its result; unitAnimation is a plain pointer
    // that owns nothing. The Play methods below do the same.
    Object();
    return *unitAnimation;
}

void CharacterLookAt_Base::PlayFeetIdleAnim(Vec3 animDir) {
    Object();
    unitSkeletonCompositeWalker_Feet->UpdateBodyParts(false, animDir);
}

void CharacterLookAt_Base::PlayBodyHeadIdleAnim(Vec3 animDir) {
    Object();
    unitSkeletonCompositeWalker_BodyHead->UpdateBodyParts(false, animDir);
}

void CharacterLookAt_Base::PlayFeetWalkAnim(Vec3 animDir) {
    Object();
    unitSkeletonCompositeWalker_Feet->UpdateBodyParts(true, animDir);
}

void CharacterLookAt_Base::PlayBodyHeadWalkAnim(Vec3 animDir) {
    Object();
    unitSkeletonCompositeWalker_BodyHead->UpdateBodyParts(true, animDir);
}

void CharacterLookAt_Base::PlayBodyHeadShootAnim(Vec3 animDir) {
    Object();
    const AnimationType& attack = unitAnimation->GetAnimType("dMarine_Attack");
    // Only the two upper parts are replaced, so the feet keep the animation their own walker gave
    // them. The z of animDir plays no part in the direction.
    unitSkeleton->ReplaceBodyPartAnimation(upperParts_, attack.Get(DirectionOf(animDir.xy())));
}

void CharacterLookAt_Base::Fields(FieldVisitor& v) {
    // These values are only written out; the live parts come from OnCreate and are not restored
    // from data.
    if (v.IsReading()) return;
    bool alive = vObject && !vObject->IsDestroyed();
    v.Field("vObject", alive);
    if (unitSkeleton && v.BeginObject("unitSkeleton")) {
        std::string body, feet;
        if (const SingleAnimation* a = unitSkeleton->BodyPartAnimation(upperParts_[0])) body = a->name;
        // The left foot stands for both feet in the dump. A part without an animation leaves its
        // name empty.
        if (const SingleAnimation* a = unitSkeleton->BodyPartAnimation(unitSkeleton->BodyPart("FootL"))) feet = a->name;
        v.Field("bodyAnimation", body);
        v.Field("feetAnimation", feet);
        v.EndObject();
    }
    if (unitAnimation) {
        std::string type(unitAnimation->GetActiveAnimTypeName());
        v.Field("unitAnimation", type);
    }
    VisitWalkersAndLink(v, *this);
}

}  // namespace ms::characters
