#pragma once
// One play of an animation on a track of an AnimationState. Entries are owned and recycled by the state:
// a pointer stays valid until the first Update that begins after the entry has ended (replaced, cleared or
// faded out); do not keep it longer.

#include <functional>
#include <string>

#include "platform/skeletal/Animation.h"

namespace ms {

class AnimationState;

class TrackEntry {
public:
    using CompleteHandler = std::function<void(TrackEntry&)>;

    const Animation& animation() const { return *animation_; }
    const std::string& animationName() const { return animation_->name; }
    int track() const { return track_; }

    bool loop = false;
    /// Multiplies the state's time for this entry (2 plays it twice as fast; 0 holds it).
    float timeScale = 1.0f;
    /// Cross-fade in seconds from the entry before it; taken from the data's default mix when made.
    float mixDuration = 0.0f;
    /// Raised at every end of a loop, and once at the end of a one-shot entry.
    CompleteHandler onComplete;

    /// Seconds played, in the entry's own (scaled) time; negative while a queued entry waits for its delay.
    float time() const { return time_; }
    /// The time within the animation: wrapped for a looping entry, held at the end for a one-shot.
    float AnimationTime() const;
    /// True while this entry is the current one of its track (not queued, not fading out, not ended).
    bool IsCurrent() const { return state_ == State::Current; }

private:
    friend class AnimationState;
    enum class State { Free, Queued, Current, FadingOut, Ended };

    const Animation* animation_ = nullptr;
    int track_ = 0;
    State state_ = State::Free;
    float time_ = 0.0f;
    float delay_ = 0.0f;
    float startsAt_ = -1.0f;  ///< for a queued entry: the previous entry's time at which it begins; <0 unknown
    float mixTime_ = 0.0f;    ///< seconds since this entry began fading in over `mixingFrom_`
    int completions_ = 0;     ///< completion events raised so far
    TrackEntry* next_ = nullptr;
    TrackEntry* mixingFrom_ = nullptr;
};

}  // namespace ms
