/*
 * Moves track entries from the pool through queue, current and fade-out, and back to the pool.
 * SetAnimation and AddAnimation link entries into a track, Update advances time and switches to
 * queued entries, and Apply only reads the result. An entry has two links: next_ leads to the
 * queue behind it, mixingFrom_ to the entry it is replacing. Ended entries wait in retired_ and
 * are wiped at the start of the next Update, so a pointer kept by a caller stands for its entry
 * only until then.
 */
#include "platform/skeletal/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/skeletal/Skeleton.h"

namespace ms {

namespace {
// A tiny loop played with a long frame would otherwise flood the handlers; past this many loop ends in one
// Update the rest are dropped.
constexpr int kMaxCompletionsPerUpdate = 64;
}  // namespace

// Maps the running time into the animation: with a duration of 2 and a time of 5, a looping entry
// gives 1 and one that does not loop holds at 2. A negative time, left by a delay, reads as 0.
float TrackEntry::AnimationTime() const {
    float d = animation_->duration;
    float t = std::max(time_, 0.0f);
    if (d <= 0.0f) return 0.0f;
    return loop ? std::fmod(t, d) : std::min(t, d);
}

AnimationState::AnimationState(std::shared_ptr<SkeletonData> data) : data_(std::move(data)) {
    completions_.reserve(16);
}

// Creates the tracks up to the requested number. The resize can move them, so the pointer holds
// only until tracks_ next grows.
AnimationState::Track* AnimationState::TrackAt(int track) {
    if (track < 0 || track >= kMaxTracks) return nullptr;
    if (track >= static_cast<int>(tracks_.size())) tracks_.resize(static_cast<size_t>(track) + 1);
    return &tracks_[static_cast<size_t>(track)];
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[static_cast<size_t>(track)].current;
}

TrackEntry* AnimationState::NewEntry(int track, const Animation& animation, bool loop) {
    TrackEntry* e;
    if (free_.empty()) {
        // Each entry is allocated on its own, so its address stays the same when pool_ grows.
        pool_.push_back(std::make_unique<TrackEntry>());
        e = pool_.back().get();
    } else {
        e = free_.back();
        free_.pop_back();
    }
    *e = TrackEntry{};
    e->animation_ = &animation;
    e->track_ = track;
    e->loop = loop;
    e->mixDuration = data_->defaultMix;
    return e;
}

// Also ends the entry this one was fading from. The state check keeps an entry from entering
// retired_ twice, which would put it in free_ twice and hand it out for two uses at once.
void AnimationState::Retire(TrackEntry* entry) {
    if (!entry || entry->state_ == TrackEntry::State::Ended || entry->state_ == TrackEntry::State::Free) return;
    if (entry->mixingFrom_) Retire(entry->mixingFrom_);
    entry->mixingFrom_ = nullptr;
    entry->next_ = nullptr;
    entry->state_ = TrackEntry::State::Ended;
    retired_.push_back(entry);
}

void AnimationState::RetireQueue(TrackEntry* first) {
    while (first) {
        // Read first, because Retire clears next_.
        TrackEntry* next = first->next_;
        Retire(first);
        first = next;
    }
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view animation, bool loop) {
    const Animation* anim = data_->FindAnimation(animation);
    Track* t = anim ? TrackAt(track) : nullptr;
    if (!t) return nullptr;
    TrackEntry* e = NewEntry(track, *anim, loop);
    e->state_ = TrackEntry::State::Current;
    if (TrackEntry* old = t->current) {
        RetireQueue(old->next_);
        old->next_ = nullptr;
        // An entry still waiting for its delay has shown nothing yet, so there is nothing to fade from.
        if (e->mixDuration > 0.0f && old->time_ >= 0.0f) {
            // A track fades from one entry at a time, so whatever the old entry was itself still
            // fading from ends at once.
            Retire(old->mixingFrom_);
            old->mixingFrom_ = nullptr;
            old->state_ = TrackEntry::State::FadingOut;
            e->mixingFrom_ = old;
        } else {
            Retire(old);
        }
    }
    t->current = e;
    return e;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view animation, bool loop, float delay) {
    const Animation* anim = data_->FindAnimation(animation);
    Track* t = anim ? TrackAt(track) : nullptr;
    if (!t) return nullptr;
    TrackEntry* e = NewEntry(track, *anim, loop);
    e->delay_ = std::isfinite(delay) && delay > 0.0f ? delay : 0.0f;
    if (!t->current) {
        e->state_ = TrackEntry::State::Current;
        // The delay is counted as negative time; Apply skips the entry until its time reaches 0.
        e->time_ = -e->delay_;
        t->current = e;
        return e;
    }
    TrackEntry* last = t->current;
    while (last->next_) last = last->next_;
    last->next_ = e;
    e->state_ = TrackEntry::State::Queued;
    // Behind a queued entry the start is known only once that one is current (see Begin).
    e->startsAt_ = last == t->current ? EndOfPlay(*last) + e->delay_ : -1.0f;
    return e;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    Track& t = tracks_[static_cast<size_t>(track)];
    if (!t.current) return;
    RetireQueue(t.current->next_);
    Retire(t.current);
    t.current = nullptr;
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

// The result is in the entry's own time. With a duration of 2, a looping entry at time 3 ends at
// 4, and at exactly 4 the loop just begun ends at 6. A non-looping entry already past its end
// returns its current time, so what is queued behind it waits only for its delay.
float AnimationState::EndOfPlay(const TrackEntry& entry) {
    float d = entry.animation_->duration;
    float t = std::max(entry.time_, 0.0f);
    if (d <= 0.0f) return t;
    if (entry.loop) return (std::floor(t / d) + 1.0f) * d;
    return std::max(t, d);
}

// The overshoot is in state seconds: the fade takes it as it is, the entry's time takes it scaled.
// With an overshoot of 0.1 and a timeScale of 2, the new entry starts at time 0.2 with 0.1 seconds
// of its fade done.
void AnimationState::Begin(Track& track, TrackEntry& previous, TrackEntry& next, float overshoot) {
    previous.next_ = nullptr;
    track.current = &next;
    next.state_ = TrackEntry::State::Current;
    next.time_ = overshoot * next.timeScale;
    if (next.mixDuration > 0.0f) {
        Retire(previous.mixingFrom_);
        previous.mixingFrom_ = nullptr;
        previous.state_ = TrackEntry::State::FadingOut;
        next.mixingFrom_ = &previous;
        next.mixTime_ = overshoot;
    } else {
        Retire(&previous);
    }
    if (next.next_) next.next_->startsAt_ = EndOfPlay(next) + next.next_->delay_;
}

// Adds one event for each end reached since the last call: a loop of 0.5 at time 1.6 has reached
// 3, so with 1 already counted it adds 2. The count then moves up to the full number, so events
// cut by the limit do not turn up in a later Update.
void AnimationState::CollectCompletions(TrackEntry& entry) {
    float d = entry.animation_->duration;
    int reached;
    if (entry.loop && d > 0.0f) {
        // The cap at 1e9 keeps the conversion to int in range.
        reached = entry.time_ >= d ? static_cast<int>(std::min(std::floor(entry.time_ / d), 1e9f)) : 0;
    } else {
        reached = entry.time_ >= d ? 1 : 0;
    }
    int count = std::min(reached - entry.completions_, kMaxCompletionsPerUpdate);
    for (int i = 0; i < count; ++i) completions_.push_back(&entry);
    entry.completions_ = std::max(entry.completions_, reached);
}

void AnimationState::Update(float dt) {
    if (updating_) return;
    updating_ = true;
    for (TrackEntry* e : retired_) {
        *e = TrackEntry{};
        free_.push_back(e);
    }
    retired_.clear();

    float step = dt * timeScale;
    // A negative or non-finite step counts as 0, yet the rest of the Update still runs.
    if (!std::isfinite(step) || step < 0.0f) step = 0.0f;

    for (Track& track : tracks_) {
        TrackEntry* e = track.current;
        if (!e) continue;
        if (TrackEntry* from = e->mixingFrom_) {
            // The fading entry keeps moving at its own timeScale, while the fade runs in state
            // seconds. Its completions are no longer collected.
            from->time_ += step * from->timeScale;
            e->mixTime_ += step;
            if (e->mixTime_ >= e->mixDuration) {
                Retire(from);
                e->mixingFrom_ = nullptr;
            }
        }
        e->time_ += step * e->timeScale;
        // Collected before any switch, so this entry's completion is raised ahead of those of the
        // entry that follows.
        CollectCompletions(*e);
        // A loop, because one long step can run through several short queued entries.
        while (TrackEntry* n = e->next_) {
            if (n->startsAt_ < 0.0f) n->startsAt_ = EndOfPlay(*e) + n->delay_;
            if (e->time_ < n->startsAt_) break;
            // The part of this step that lies past the switch belongs to the new entry, in state seconds.
            float overshoot = e->timeScale > 0.0f ? (e->time_ - n->startsAt_) / e->timeScale : 0.0f;
            Begin(track, *e, *n, overshoot);
            CollectCompletions(*n);
            e = n;
        }
    }

    // Raised after every track is settled, so handlers see a consistent state and may change it freely;
    // entries they end stay valid (retired) until the next Update. A handler that throws does not stop the
    // others: the first failure is thrown again once every event has been raised and the state is settled.
    std::exception_ptr failure;
    auto call = [&](TrackEntry::CompleteHandler& slot, TrackEntry& entry) {
        // Moved out while it runs, so a handler that replaces itself does not destroy the running function.
        TrackEntry::CompleteHandler handler = std::move(slot);
        try {
            handler(entry);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
        if (!slot) slot = std::move(handler);
    };
    for (size_t i = 0; i < completions_.size(); ++i) {
        TrackEntry& entry = *completions_[i];
        if (entry.onComplete) call(entry.onComplete, entry);
        if (onComplete) call(onComplete, entry);
    }
    completions_.clear();
    // Lowered before the rethrow; left set, it would make every later Update return at once.
    updating_ = false;
    if (failure) std::rethrow_exception(failure);
}

void AnimationState::Apply(Skeleton& skeleton) const {
    for (const Track& track : tracks_) {
        const TrackEntry* e = track.current;
        if (!e || e->time_ < 0.0f) continue;
        float alpha = 1.0f;
        if (const TrackEntry* from = e->mixingFrom_) {
            // With 0.05 of a 0.2 second fade done, alpha is 0.25: the old animation goes first
            // with weight 0.75, then the new one is blended over it with 0.25.
            alpha = e->mixDuration > 0.0f ? std::min(1.0f, e->mixTime_ / e->mixDuration) : 1.0f;
            from->animation_->Apply(skeleton, from->AnimationTime(), 1.0f - alpha, e->animation_);
        }
        e->animation_->Apply(skeleton, e->AnimationTime(), alpha);
    }
}

bool AnimationState::FullWeightPose(std::vector<PosedAnimation>& out) const {
    out.clear();
    for (const Track& track : tracks_) {
        const TrackEntry* e = track.current;
        // Entries still in their delay are left out, just as Apply skips them.
        if (!e || e->time_ < 0.0f) continue;
        if (e->mixingFrom_) return false;
        out.push_back({e->animation_, e->AnimationTime()});
    }
    return true;
}

}  // namespace ms
