#pragma once
// A character's body parts, animated by time and drawn into one mesh. A main play poses every body part;
// a replacement makes some parts follow another animation (feet walking while the upper body shoots). Each
// play runs its own clock at the skeleton's frame-rate factor times the play's. Advance moves the clocks,
// raises each play's triggers and completion from inside the call, then rewrites the mesh (the unit's local
// space, quads in drawing order) and hands it to the mesh receiver. Plain value: it knows no engine.

#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bodyparts/UnitLibrary.h"
#include "platform/render/Mesh.h"

namespace ms {

/// What a play reports, each optional: the end of a one-shot animation (once) or of every loop of a looping
/// one; each trigger of a frame as the frame is reached; its end before completion when another play
/// replaces it.
struct PlayCallbacks {
    std::function<void()> onComplete;
    std::function<void(const std::string& trigger)> onTrigger;
    std::function<void()> onInterrupted;

    bool empty() const { return !onComplete && !onTrigger && !onInterrupted; }
};

class UnitSkeleton {
public:
    using LocalToWorld = std::function<Vec3(Vec3 local)>;
    using MeshReceiver = std::function<void(const std::shared_ptr<Mesh>& mesh)>;
    /// Gets what a callback threw; without one, the exception leaves Advance.
    using ErrorHandler = std::function<void(std::exception_ptr error)>;

    UnitSkeleton(std::shared_ptr<const UnitLibrary> library, float frameRateFactor, LocalToWorld localToWorld,
                 MeshReceiver meshReceiver);
    UnitSkeleton(const UnitSkeleton&) = delete;
    UnitSkeleton& operator=(const UnitSkeleton&) = delete;

    const UnitLibrary& library() const { return *library_; }
    const std::shared_ptr<const UnitLibrary>& sharedLibrary() const { return library_; }
    /// Multiplies the pace of every play (1: the data's frame rates).
    float frameRateFactor = 1.0f;

    /// Moves every play on by `dt` seconds (callbacks run here), then rewrites the mesh and hands it on.
    void Advance(float dt);
    /// Rewrites the mesh from the current frames without moving time, and hands it on.
    void Refresh();
    /// The mesh last written (empty before the first Advance or Refresh). It stays the same object for the
    /// skeleton's life, so a mesh filter can share it.
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMeshReceiver(MeshReceiver receiver) { meshReceiver_ = std::move(receiver); }
    void SetLocalToWorld(LocalToWorld converter) { localToWorld_ = std::move(converter); }
    void SetErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }

    /// Every body part plays `animation` from its first frame; replacements end. The play it replaces is
    /// reported interrupted unless it had completed.
    void Play(const SingleAnimation& animation, float playFactor = 1.0f, PlayCallbacks callbacks = {});
    /// The main play's animation (nullptr before the first Play).
    const SingleAnimation* mainAnimation() const { return tracks_[0].animation; }

    /// The parts play `animation`. Parts that already play it go on undisturbed (so calling this every frame
    /// is free); the others join, in step with a part that already plays it, else from its first frame with
    /// these callbacks and frame-rate factor.
    void ReplaceBodyPartAnimation(std::span<const int> parts, const SingleAnimation& animation, float playFactor = 1.0f,
                                  PlayCallbacks callbacks = {});
    void ReplaceBodyPartAnimation(std::span<const std::string> partNames, const SingleAnimation& animation,
                                  float playFactor = 1.0f, PlayCallbacks callbacks = {});
    /// The parts start `animation` anew together, as a new play with these callbacks.
    void RestartBodyPartAnimation(std::span<const int> parts, const SingleAnimation& animation, float playFactor = 1.0f,
                                  PlayCallbacks callbacks = {});
    /// The parts follow the main play again.
    void ReleaseBodyParts(std::span<const int> parts);

    /// The animation a body part follows (nullptr when nothing plays), its play's time in seconds.
    const SingleAnimation* BodyPartAnimation(int part) const;
    float BodyPartTime(int part) const;
    bool IsBodyPartReplaced(int part) const { return partTrack_.at(static_cast<size_t>(part)) != 0; }

    /// Turns a part about its animation's pivot by `degrees` and shifts its drawing order (aimed weapons).
    void SetBodyPartAim(int part, float degrees, int orderShift = 0);
    void ClearBodyPartAim(int part);

    /// Library index of a body part; throws MissingAnimation for a name the data lacks.
    int BodyPart(std::string_view name) const { return library_->Part(name); }
    /// A part's centre in the unit's local space as drawn now (aim included); (0, 0) when no play poses it.
    Vec2 BodyPartLocalPosition(int part) const;
    /// The same through the local-to-world converter.
    Vec3 BodyPartWorldPosition(int part) const;
    Vec3 GetBodyPartPosition(std::string_view name) const { return BodyPartWorldPosition(BodyPart(name)); }
    Vec3 LocalToWorldPoint(Vec3 local) const { return localToWorld_ ? localToWorld_(local) : local; }

private:
    struct Track {
        const SingleAnimation* animation = nullptr;
        float time = 0.0f;
        float factor = 1.0f;
        int frame = 0;
        int firedFrame = -1;  ///< the last frame whose triggers were raised
        bool finished = false;
        bool inUse = false;
        int users = 0;
        unsigned generation = 0;
        std::shared_ptr<const PlayCallbacks> callbacks;
    };
    struct PartAim {
        bool active = false;
        float degrees = 0.0f;
        int orderShift = 0;
    };
    struct Quad {
        int order;
        int part;
        PartPose pose;
    };

    int StartTrack(const SingleAnimation& animation, float playFactor, PlayCallbacks&& callbacks);
    /// Frees a play; returns its callbacks when it must be told it was interrupted.
    std::shared_ptr<const PlayCallbacks> EndTrack(Track& track);
    void NotifyInterrupted(const std::shared_ptr<const PlayCallbacks>& callbacks);
    void MovePart(int part, int track);
    void AdvanceTrack(Track& track, float dt);
    bool Pose(int part, PartPose& out) const;
    template <class F>
    void Call(F&& f);

    std::shared_ptr<const UnitLibrary> library_;
    LocalToWorld localToWorld_;
    MeshReceiver meshReceiver_;
    ErrorHandler errorHandler_;
    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
    std::vector<Track> tracks_;   ///< [0] is the main play; fixed size, so references stay valid
    std::vector<int> partTrack_;  ///< per library part
    std::vector<PartAim> aims_;   ///< per library part
    std::vector<Quad> quads_;     ///< scratch of Refresh, reserved once
};

}  // namespace ms
