#include "platform/skeletal/SkeletalAnimation.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/skeletal/PoseReach.h"
#include "platform/skeletal/SkeletalSystem.h"
#include "platform/skeletal/SkeletonMesh.h"

namespace ms {

Skeleton& SkeletalAnimation::skeleton() const {
    if (!skeleton_) throw MissingReference("SkeletalAnimation on " + entity().Path() + " has no skeleton data");
    ApplyPendingPose();
    return *skeleton_;
}

AnimationState& SkeletalAnimation::state() const {
    if (!state_) throw MissingReference("SkeletalAnimation on " + entity().Path() + " has no skeleton data");
    return *state_;
}

void SkeletalAnimation::SetTimeScale(float scale) {
    timeScale_ = std::isfinite(scale) ? scale : 1.0f;
    if (state_) state_->timeScale = timeScale_;
}

const Mesh& SkeletalAnimation::mesh() const {
    MeshFilter* filter = filter_.Get();
    return filter ? filter->mesh() : ownMesh_;
}

void SkeletalAnimation::Fields(FieldVisitor& v) {
    v.Field("skeletonDataAsset", skeletonDataAsset);
    v.Field("initialSkinName", initialSkinName);
    v.Field("initialScaleX", initialScaleX);
    v.Field("animationName", animationName);
    v.Field("loop", loop);
    float scale = timeScale();
    v.Field("timeScale", scale);
    if (v.IsReading()) {
        SetTimeScale(scale);
        return;
    }
    // The live state, for the dump and the inspector; scene data never sets it.
    if (skeleton_) {
        std::string skin = skeleton_->skinName();
        v.Field("skinName", skin);
        float scaleX = skeleton_->scaleX;
        v.Field("scaleX", scaleX);
        std::vector<std::string> tracks;
        for (int i = 0; i < state_->trackCount(); ++i) {
            TrackEntry* e = state_->GetCurrent(i);
            tracks.push_back(e ? e->animationName() : std::string());
        }
        v.Field("tracks", tracks);
    }
}

void SkeletalAnimation::OnCreate() {
    system_.Register(*this);
    MeshFilter* filter = GetComponent<MeshFilter>();
    filter_ = filter ? filter : &entity().AddComponent<MeshFilter>();
    EnsureBuilt();
}

void SkeletalAnimation::DressRenderer() {
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!renderer || renderer->sharedMaterial() || !builtFrom_) return;
    // One material per atlas, shared by every skeleton drawn from it.
    if (auto atlas = engine().assets().Get<Material>(builtFrom_->atlasImage)) renderer->SetSharedMaterial(atlas);
}

SkeletalAnimation::~SkeletalAnimation() {
    if (MeshFilter* filter = filter_.Get()) filter->CancelDeferredWrite(*this);
}

void SkeletalAnimation::OnDestroy() {
    if (MeshFilter* filter = filter_.Get()) filter->mesh();  // the last pose, written before this goes
    system_.Unregister(*this);
}

bool SkeletalAnimation::EnsureBuilt() {
    if (skeletonDataAsset.ptr != builtFrom_ || (!skeleton_ && skeletonDataAsset.ptr)) Build();
    if (!skeleton_ && !reportedMissing_) {
        reportedMissing_ = true;
        engine().log().Write("SkeletalAnimation on " + entity().Path() + ": no skeleton data" +
                             (skeletonDataAsset.path.empty() ? std::string(" (skeletonDataAsset is empty)")
                                                             : " from \"" + skeletonDataAsset.path + "\""));
    }
    return skeleton_ != nullptr;
}

void SkeletalAnimation::Build() {
    builtFrom_ = skeletonDataAsset.ptr;
    if (state_) timeScale_ = state_->timeScale;  // a rebuild keeps the old state's time scale
    skeleton_.reset();
    state_.reset();
    posePending_ = false;
    ++buildCount_;
    if (!builtFrom_) return;
    skeleton_ = std::make_unique<Skeleton>(builtFrom_);
    state_ = std::make_unique<AnimationState>(builtFrom_);
    if (system_) reach_ = system_->ReachOf(builtFrom_);
    state_->timeScale = timeScale_;
    reportedMissing_ = false;
    std::string where = "SkeletalAnimation on " + entity().Path() + ": ";
    skeleton_->scaleX = initialScaleX;
    if (!initialSkinName.empty() && !skeleton_->SetSkin(initialSkinName))
        engine().log().Write(where + "no skin \"" + initialSkinName + "\" in " + builtFrom_->name);
    if (!animationName.empty() && !state_->SetAnimation(0, animationName, loop))
        engine().log().Write(where + "no animation \"" + animationName + "\" in " + builtFrom_->name);
    DressRenderer();
    // Posed at once, so the first frame draws the setup pose even before the first Animate.
    state_->Apply(*skeleton_);
    Refresh();
}

void SkeletalAnimation::Advance(float dt) {
    if (!EnsureBuilt()) return;
    // Completion handlers are game code: what they throw is reported and the frame goes on.
    scene().Invoke(*this, "OnComplete", [&] { state_->Update(dt); });
    if (DeferPose()) return;
    ApplyWaitingAnimations();  // a cross-fade starts from the pose the frames before left
    state_->Apply(*skeleton_);
    updateLocal.Raise(this, NoArgs{});
    Refresh();
}

bool SkeletalAnimation::DeferPose() {
    if (!filter_.Get() || updateLocal.HandlerCount() != 0 || !state_->FullWeightPose(nextPose_)) return false;
    // At full weight the animations set every value they key outright, so a waiting pose of the same
    // animations is simply replaced; one of other animations is applied first, for the values only it keys.
    const bool sameAnimations =
        posePending_ &&
        std::equal(pendingPose_.begin(), pendingPose_.end(), nextPose_.begin(), nextPose_.end(),
                   [](const PosedAnimation& a, const PosedAnimation& b) { return a.animation == b.animation; });
    if (!sameAnimations) {
        ApplyWaitingAnimations();
        pendingReach_ = -1.0f;
    }
    std::swap(pendingPose_, nextPose_);
    posePending_ = true;
    WriteMesh();
    return true;
}

bool SkeletalAnimation::ApplyWaitingAnimations() const {
    if (!posePending_) return false;
    posePending_ = false;
    for (const PosedAnimation& p : pendingPose_) p.animation->Apply(*skeleton_, p.time, 1.0f);
    return true;
}

void SkeletalAnimation::ApplyPendingPose() const {
    if (ApplyWaitingAnimations()) skeleton_->UpdateWorldTransform();
}

void SkeletalAnimation::Refresh() {
    if (!skeleton_) return;
    ApplyWaitingAnimations();
    skeleton_->UpdateWorldTransform();
    WriteMesh();
}

void SkeletalAnimation::WriteMesh() {
    if (MeshFilter* filter = filter_.Get()) {
        filter->DeferWrite(*this);
    } else {
        BuildSkeletonMesh(*skeleton_, ownMesh_);
    }
}

void SkeletalAnimation::WriteDeferredMesh(Mesh& mesh) {
    if (!skeleton_) return;
    ApplyPendingPose();
    BuildSkeletonMesh(*skeleton_, mesh);
}

bool SkeletalAnimation::DeferredMeshBounds(Vec3& min, Vec3& max) const {
    if (!skeleton_) return false;
    if (posePending_ && reach_) {
        // Worked out once while the same animations wait: it holds at all their times.
        if (pendingReach_ < 0.0f) pendingReach_ = reach_->Bound(*skeleton_, pendingPose_);
        if (std::isfinite(pendingReach_)) {
            min = {-pendingReach_, -pendingReach_, 0.0f};
            max = {pendingReach_, pendingReach_, 0.0f};
            return true;
        }
    }
    return PosedBounds(min, max);
}

bool SkeletalAnimation::TighterDeferredMeshBounds(Vec3& min, Vec3& max) const {
    if (!skeleton_ || !posePending_) return false;
    return PosedBounds(min, max);
}

bool SkeletalAnimation::PosedBounds(Vec3& min, Vec3& max) const {
    ApplyPendingPose();
    // Each attachment lies within its reach of its bone's origin, stretched by the bone's matrix:
    // |a x + b y| <= (|a| + |b|) * reach. A little wider than that, for the rounding of the corners.
    std::span<const Bone> bones = skeleton_->bones();
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    bool any = false;
    auto add = [&](float lx, float ly, float hx, float hy) {
        if (!any) {
            x0 = lx, y0 = ly, x1 = hx, y1 = hy;
            any = true;
            return;
        }
        x0 = std::min(x0, lx), y0 = std::min(y0, ly), x1 = std::max(x1, hx), y1 = std::max(y1, hy);
    };
    for (const Slot& slot : skeleton_->slots()) {
        const RegionAttachment* region = slot.attachment;
        if (!region) continue;
        const Bone& bone = bones[static_cast<size_t>(slot.bone)];
        if (region->reach >= 0.0f) {
            const float r = region->reach * 1.0001f;
            const float ex = (std::fabs(bone.a) + std::fabs(bone.b)) * r;
            const float ey = (std::fabs(bone.c) + std::fabs(bone.d)) * r;
            add(bone.worldX - ex, bone.worldY - ey, bone.worldX + ex, bone.worldY + ey);
            continue;
        }
        for (const Vec2& corner : region->corners) {
            Vec2 p = bone.LocalToWorld(corner);
            add(p.x, p.y, p.x, p.y);
        }
    }
    if (!any) return false;
    min = {x0, y0, 0.0f};
    max = {x1, y1, 0.0f};
    return true;
}

}  // namespace ms
