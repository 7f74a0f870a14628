#pragma once
// Plays animations on numbered tracks (0, 1, 2, ...) and poses a skeleton with them; higher tracks are applied
// over lower ones. Each track has a current entry and a queue. Update advances time and raises completion
// events; Apply writes the pose. Entries come from a pool, so steady play allocates nothing.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/skeletal/SkeletonData.h"
#include "platform/skeletal/TrackEntry.h"

namespace ms {

class Skeleton;

/// An animation at a time within it (see TrackEntry::AnimationTime), as Apply poses a track with it.
struct PosedAnimation {
    const Animation* animation = nullptr;
    float time = 0.0f;
};

class AnimationState {
public:
    static constexpr int kMaxTracks = 64;

    explicit AnimationState(std::shared_ptr<SkeletonData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    SkeletonData& data() const { return *data_; }

    /// Replaces the track's current entry with a new one from the animation's start and drops the queue.
    /// The old entry fades out over the new entry's mix duration. nullptr for an unknown name or a track
    /// outside 0..kMaxTracks-1 (nothing changes then).
    TrackEntry* SetAnimation(int track, std::string_view animation, bool loop);
    /// Appends to the track's queue. The entry follows the last queued one (or the current one) when that
    /// one reaches its end, the end of its loop in progress for a looping one, plus `delay` seconds of its
    /// time; on an empty track it becomes current at once and starts after `delay`. Negative delays count as 0.
    TrackEntry* AddAnimation(int track, std::string_view animation, bool loop, float delay);
    /// Ends the track's current, fading and queued entries; the skeleton keeps the pose it has.
    void ClearTrack(int track);
    void ClearTracks();
    /// The track's current entry, nullptr for an empty or unknown track.
    TrackEntry* GetCurrent(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    /// Advances every track by `dt` seconds times `timeScale`, starts queued entries whose time has come, and
    /// then raises the completion events. Handlers may set, queue or clear animations on any track; an
    /// Update called from a handler does nothing. When handlers throw, every event is still raised and the
    /// first exception is rethrown at the end.
    void Update(float dt);
    /// Poses the skeleton: tracks in order, each entry blended over what is there by its cross-fade.
    void Apply(Skeleton& skeleton) const;
    /// What Apply poses when no track cross-fades: each track's animation and time, in track order, every
    /// value it keys set outright whatever the pose before. False (and `out` unspecified) while a track
    /// fades, when the pose depends on the one before it.
    bool FullWeightPose(std::vector<PosedAnimation>& out) const;

    /// Multiplies the time of every track; 0 freezes all of them.
    float timeScale = 1.0f;
    /// Raised for the completion of any entry, after the entry's own handler.
    TrackEntry::CompleteHandler onComplete;

private:
    struct Track {
        TrackEntry* current = nullptr;
    };

    Track* TrackAt(int track);
    TrackEntry* NewEntry(int track, const Animation& animation, bool loop);
    void Retire(TrackEntry* entry);
    void RetireQueue(TrackEntry* first);
    void Begin(Track& track, TrackEntry& previous, TrackEntry& next, float overshoot);
    void CollectCompletions(TrackEntry& entry);
    static float EndOfPlay(const TrackEntry& entry);

    std::shared_ptr<SkeletonData> data_;
    std::vector<Track> tracks_;
    std::vector<std::unique_ptr<TrackEntry>> pool_;
    std::vector<TrackEntry*> free_;
    std::vector<TrackEntry*> retired_;      ///< ended entries, recycled at the start of the next Update
    std::vector<TrackEntry*> completions_;  ///< completion events of this Update, raised at its end
    bool updating_ = false;
};

}  // namespace ms
