#pragma once
// The component that plays a skeleton on its entity. Each frame, in the engine's Animate step (after Update
// and the routines, before LateUpdate): the animation state advances and poses the skeleton, `updateLocal`
// is raised (pose applied, world transforms not yet computed: handlers may set bone rotations), world
// transforms are computed and the mesh of the entity's MeshFilter (added when missing) is rewritten in the
// entity's local space: when the mesh is next read, so that a skeleton no camera sees builds none (its
// box for the cameras comes from the bones alone). A skeleton that plays at full weight (no cross-fade)
// with no `updateLocal` handler is even posed only when its bones, mesh or exact box are next asked for:
// the pose is the same, and one that no camera sees costs no posing (its box then comes from how far its
// animations can reach). A MeshRenderer without a material gets the atlas.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"
#include "platform/core/SubsystemLink.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/skeletal/AnimationState.h"
#include "platform/skeletal/Skeleton.h"
#include "platform/skeletal/SkeletonData.h"

namespace ms {

class PoseReach;
class SkeletalSystem;

class SkeletalAnimation : public Component, private MeshWriter {
public:
    /// The skeleton file under assets/ ("skeletons/marine.json").
    Asset<SkeletonData> skeletonDataAsset;
    /// The skin worn from creation; "" keeps the data's own.
    std::string initialSkinName;
    /// The skeleton's horizontal scale from creation: -1 starts it mirrored (facing left).
    float initialScaleX = 1.0f;
    /// Played on track 0 from creation when not empty.
    std::string animationName;
    bool loop = true;

    /// Raised in every update between posing and world transforms; the sender is this component. What a
    /// handler throws is reported as its owner's "UpdateLocal" error and the other handlers still run.
    Event<NoArgs, SkeletalAnimation> updateLocal{"UpdateLocal"};

    /// False when the skeleton data could not be loaded; the component then does nothing.
    bool valid() const { return skeleton_ != nullptr; }
    /// The live skeleton, posed for the state's present time, and the state; throw MissingReference when
    /// there is no skeleton data.
    Skeleton& skeleton() const;
    AnimationState& state() const;
    /// The state's time scale (0 freezes the animation); the same as state().timeScale once built.
    float timeScale() const { return state_ ? state_->timeScale : timeScale_; }
    void SetTimeScale(float scale);

    /// The last mesh written, in the entity's local space: the MeshFilter's.
    const Mesh& mesh() const;

    /// One frame: advance, apply, updateLocal, world transforms, mesh. Called by the skeletal subsystem.
    void Advance(float dt);
    /// Computes world transforms and the mesh from the pose as it is, without advancing.
    void Refresh();

    /// Grows each time the skeleton is rebuilt (new data); bone pointers of older builds are gone.
    int buildCount() const { return buildCount_; }

    ~SkeletalAnimation() override;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool EnsureBuilt();
    void Build();
    /// Leaves this frame's pose to be applied when it is needed; false when it must be applied now.
    bool DeferPose();
    /// Applies the pose left waiting, if any, and computes the world transforms.
    void ApplyPendingPose() const;
    /// The local part of that: the waiting animations applied, world transforms left to the caller; false
    /// when nothing was waiting.
    bool ApplyWaitingAnimations() const;
    void WriteMesh();
    void DressRenderer();
    void WriteDeferredMesh(Mesh& mesh) override;
    bool DeferredMeshBounds(Vec3& min, Vec3& max) const override;
    bool TighterDeferredMeshBounds(Vec3& min, Vec3& max) const override;
    /// The box of the bones as they are posed.
    bool PosedBounds(Vec3& min, Vec3& max) const;

    std::shared_ptr<SkeletonData> builtFrom_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::shared_ptr<const PoseReach> reach_;
    mutable std::vector<PosedAnimation> pendingPose_;  ///< the pose waiting to be applied, while posePending_
    std::vector<PosedAnimation> nextPose_;
    mutable bool posePending_ = false;
    mutable float pendingReach_ = -1.0f;  ///< PoseReach::Bound of the waiting pose; below 0 until worked out
    float timeScale_ = 1.0f;
    Ref<MeshFilter> filter_;
    Mesh ownMesh_;  ///< written while the entity has no MeshFilter (before creation, or after it was removed)
    SubsystemLink<SkeletalSystem> system_;
    bool reportedMissing_ = false;
    int buildCount_ = 0;
};

}  // namespace ms
