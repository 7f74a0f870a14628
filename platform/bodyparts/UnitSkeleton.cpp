/*
 * Maps every body part to a track, which is one play with its own clock: track 0 is the main play,
 * the others are replacements that last while a part follows them. MovePart changes the mapping
 * and ends a replacement when its last part leaves. Advance steps the tracks and raises callbacks
 * on the way, then Refresh turns the poses into sorted quads. Callbacks may start or end plays
 * themselves, so a track's generation changes at each start and end, which tells a step in
 * progress that its play is gone.
 */
#include "platform/bodyparts/UnitSkeleton.h"

#include <algorithm>
#include <cmath>

namespace ms {

UnitSkeleton::UnitSkeleton(std::shared_ptr<const UnitLibrary> library, float frameRate, LocalToWorld localToWorld,
                           MeshReceiver meshReceiver)
    : frameRateFactor(frameRate),
      library_(std::move(library)),
      localToWorld_(std::move(localToWorld)),
      meshReceiver_(std::move(meshReceiver)) {
    size_t parts = library_->parts.size();
    // One play per part at most, plus the main one: the list never grows, so a callback that starts a play
    // while Advance walks the list cannot move a track under it.
    tracks_.resize(parts + 1);
    tracks_[0].inUse = true;
    // users counts the parts whose partTrack_ entry names this track. All parts begin on the main
    // track, so the two agree from the start, and MovePart keeps them so.
    tracks_[0].users = static_cast<int>(parts);
    partTrack_.assign(parts, 0);
    aims_.assign(parts, PartAim{});
    quads_.reserve(parts);
}

template <class F>
void UnitSkeleton::Call(F&& f) {
    try {
        f();
    } catch (...) {
        // Without a handler the exception passes through Advance, which then skips the remaining
        // tracks and the mesh update.
        if (!errorHandler_) throw;
        errorHandler_(std::current_exception());
    }
}

int UnitSkeleton::StartTrack(const SingleAnimation& animation, float playFactor, PlayCallbacks&& callbacks) {
    size_t index = 1;
    while (index < tracks_.size() && tracks_[index].inUse) ++index;
    if (index == tracks_.size()) index = 0;  // cannot happen: there are more tracks than parts
    Track& t = tracks_[index];
    // Only the address is kept, so the animation must outlive the play; library_ keeps the
    // library's own ones alive.
    t.animation = &animation;
    t.time = 0.0f;
    t.factor = std::isfinite(playFactor) ? playFactor : 1.0f;
    t.frame = 0;
    t.firedFrame = -1;
    t.finished = false;
    t.inUse = true;
    ++t.generation;
    t.callbacks = callbacks.empty() ? nullptr : std::make_shared<const PlayCallbacks>(std::move(callbacks));
    return static_cast<int>(index);
}

std::shared_ptr<const PlayCallbacks> UnitSkeleton::EndTrack(Track& t) {
    std::shared_ptr<const PlayCallbacks> callbacks = std::move(t.callbacks);
    // A finished one-shot has already reported its completion, so replacing it is not an
    // interruption.
    bool interrupted = t.animation && !t.finished;
    ++t.generation;
    // The main track stays reserved even with nothing to play, so StartTrack's search never hands
    // it out as a free slot.
    t.inUse = &t == &tracks_[0];
    t.callbacks = nullptr;
    if (&t != &tracks_[0]) t.animation = nullptr;
    return interrupted && callbacks && callbacks->onInterrupted ? callbacks : nullptr;
}

void UnitSkeleton::NotifyInterrupted(const std::shared_ptr<const PlayCallbacks>& callbacks) {
    // Called once the skeleton is consistent again: the handler may start plays of its own.
    if (callbacks) Call([&] { callbacks->onInterrupted(); });
}

void UnitSkeleton::MovePart(int part, int track) {
    int& current = partTrack_[static_cast<size_t>(part)];
    if (current == track) return;
    Track& old = tracks_[static_cast<size_t>(current)];
    --old.users;
    current = track;
    ++tracks_[static_cast<size_t>(track)].users;
    // Notification comes last, when the part is already counted on its new track. The main track
    // is exempt: it keeps running with no users, so released parts can return to it.
    if (old.users == 0 && &old != &tracks_[0]) NotifyInterrupted(EndTrack(old));
}

void UnitSkeleton::Play(const SingleAnimation& animation, float playFactor, PlayCallbacks callbacks) {
    for (size_t p = 0; p < partTrack_.size(); ++p) MovePart(static_cast<int>(p), 0);
    Track& main = tracks_[0];
    std::shared_ptr<const PlayCallbacks> replaced = EndTrack(main);
    main.animation = &animation;
    main.time = 0.0f;
    main.factor = std::isfinite(playFactor) ? playFactor : 1.0f;
    main.frame = 0;
    main.firedFrame = -1;
    main.finished = false;
    main.callbacks = callbacks.empty() ? nullptr : std::make_shared<const PlayCallbacks>(std::move(callbacks));
    // The old main play's handler runs after the new play is fully set up, so a Play made inside
    // it is not overwritten here.
    NotifyInterrupted(replaced);
}

void UnitSkeleton::ReplaceBodyPartAnimation(std::span<const int> parts, const SingleAnimation& animation,
                                            float playFactor, PlayCallbacks callbacks) {
    int join = -1;
    // The search starts at the main track, so parts return to it when it already shows this
    // animation. Joining leaves the passed callbacks and factor unused, as the running play keeps
    // its own.
    for (size_t i = 0; i < tracks_.size() && join < 0; ++i)
        if (tracks_[i].inUse && tracks_[i].animation == &animation && tracks_[i].users > 0) join = static_cast<int>(i);
    bool allThere = true;
    for (int p : parts) allThere = allThere && BodyPartAnimation(p) == &animation;
    if (allThere) return;
    if (join < 0) join = StartTrack(animation, playFactor, std::move(callbacks));
    // The new play holds a part before any leaves its old one, so that it is not ended as unused.
    for (int p : parts)
        if (BodyPartAnimation(p) != &animation) MovePart(p, join);
}

void UnitSkeleton::ReplaceBodyPartAnimation(std::span<const std::string> partNames, const SingleAnimation& animation,
                                            float playFactor, PlayCallbacks callbacks) {
    int indices[64];
    size_t count = std::min<size_t>(partNames.size(), 64);
    // Names are resolved before any play changes, so an unknown name throws with the skeleton
    // untouched. At most the first 64 names take part.
    for (size_t i = 0; i < count; ++i) indices[i] = BodyPart(partNames[i]);
    ReplaceBodyPartAnimation(std::span<const int>(indices, count), animation, playFactor, std::move(callbacks));
}

void UnitSkeleton::RestartBodyPartAnimation(std::span<const int> parts, const SingleAnimation& animation,
                                            float playFactor, PlayCallbacks callbacks) {
    int track = StartTrack(animation, playFactor, std::move(callbacks));
    for (int p : parts) MovePart(p, track);
    // With an empty part list nobody follows the new play, so its slot is freed at once, with no
    // interruption reported.
    if (tracks_[static_cast<size_t>(track)].users == 0) EndTrack(tracks_[static_cast<size_t>(track)]);
}

void UnitSkeleton::ReleaseBodyParts(std::span<const int> parts) {
    for (int p : parts) MovePart(p, 0);
}

const SingleAnimation* UnitSkeleton::BodyPartAnimation(int part) const {
    return tracks_[static_cast<size_t>(partTrack_.at(static_cast<size_t>(part)))].animation;
}

float UnitSkeleton::BodyPartTime(int part) const {
    return tracks_[static_cast<size_t>(partTrack_.at(static_cast<size_t>(part)))].time;
}

void UnitSkeleton::SetBodyPartAim(int part, float degrees, int orderShift) {
    // The aim belongs to the part, not to a play, so it carries over to later animations until
    // cleared.
    aims_.at(static_cast<size_t>(part)) = {true, std::isfinite(degrees) ? degrees : 0.0f, orderShift};
}

void UnitSkeleton::ClearBodyPartAim(int part) { aims_.at(static_cast<size_t>(part)) = PartAim{}; }

void UnitSkeleton::Advance(float dt) {
    // An unusable step counts as zero; a fresh play still raises the triggers of frame 0 then, as
    // firedFrame starts at -1.
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    for (Track& t : tracks_)
        if (t.inUse && t.animation) AdvanceTrack(t, dt);
    Refresh();
}

void UnitSkeleton::AdvanceTrack(Track& t, float dt) {
    if (t.finished) return;
    const SingleAnimation& anim = *t.animation;
    const unsigned generation = t.generation;
    const int count = static_cast<int>(anim.frames.size());
    const float duration = anim.duration();
    t.time += dt * frameRateFactor * t.factor;
    // A negative factor cannot run an animation backwards: the clock stops at 0.
    if (!std::isfinite(t.time) || t.time < 0.0f) t.time = 0.0f;
    // A long step may pass several frames, or loops: every trigger passed is raised, in order. After a few
    // whole loops in one step the rest is skipped (a frozen-then-thawed skeleton should not replay minutes).
    for (int loops = 0;; ++loops) {
        // At 10 frames per second, a clock moving from 0.05 to 0.25 s reaches frame 2, so the
        // triggers of frames 1 and 2 are raised in this step.
        int reached = static_cast<int>(std::floor(t.time * anim.framesPerSecond));
        int last = std::min(reached, count - 1);
        while (t.firedFrame < last) {
            t.frame = ++t.firedFrame;
            for (const std::string& trigger : anim.frames[static_cast<size_t>(t.frame)].triggers) {
                // The local copy keeps the callbacks alive while they run, even if the handler
                // replaces this play and the track drops its own.
                std::shared_ptr<const PlayCallbacks> cb = t.callbacks;
                if (cb && cb->onTrigger) Call([&] { cb->onTrigger(trigger); });
                if (t.generation != generation) return;  // the callback started or ended this play
            }
        }
        if (reached < count) {
            t.frame = reached;
            return;
        }
        std::shared_ptr<const PlayCallbacks> cb = t.callbacks;
        if (!anim.loop) {
            // The final state is set before onComplete, so a handler that starts another play does
            // not get this one reported as interrupted.
            t.finished = true;
            t.time = duration;
            t.frame = count - 1;
            if (cb && cb->onComplete) Call([&] { cb->onComplete(); });
            return;
        }
        // Subtracting keeps the overshoot, so a loop does not lose time. With a duration of 0.4 s
        // and a clock at 4.1, three wraps leave 2.9; the fourth gives 2.5, which fmod cuts to 0.1,
        // so four completions are raised instead of ten.
        t.time -= duration;
        if (loops >= 3) t.time = std::fmod(t.time, duration);
        t.firedFrame = -1;
        t.frame = 0;
        if (cb && cb->onComplete) Call([&] { cb->onComplete(); });
        if (t.generation != generation) return;
    }
}

bool UnitSkeleton::Pose(int part, PartPose& out) const {
    const Track& t = tracks_[static_cast<size_t>(partTrack_[static_cast<size_t>(part)])];
    if (!t.animation) return false;
    const PartPose* pose = t.animation->Pose(static_cast<size_t>(t.frame), part);
    // A hidden pose still counts as a pose: Refresh draws no quad for it, but its position can be
    // asked for.
    if (!pose || !pose->present) return false;
    out = *pose;
    const PartAim& aim = aims_[static_cast<size_t>(part)];
    if (aim.active) {
        float r = aim.degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
        Vec2 d = out.position - t.animation->pivot;
        // Rotates the offset from the pivot. With pivot (1, 0), a part at (3, 0) and 90 degrees,
        // the offset (2, 0) becomes (0, 2) and the part lands at (1, 2).
        out.position = t.animation->pivot + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
        out.rotation += aim.degrees;
        out.order += aim.orderShift;
    }
    return true;
}

Vec2 UnitSkeleton::BodyPartLocalPosition(int part) const {
    // An index out of range gives (0, 0) here, while the other part queries throw through at().
    if (part < 0 || static_cast<size_t>(part) >= partTrack_.size()) return {};
    PartPose pose;
    return Pose(part, pose) ? pose.position : Vec2{};
}

Vec3 UnitSkeleton::BodyPartWorldPosition(int part) const {
    return LocalToWorldPoint(Vec3(BodyPartLocalPosition(part)));
}

void UnitSkeleton::Refresh() {
    quads_.clear();
    for (size_t p = 0; p < partTrack_.size(); ++p) {
        Quad q{0, static_cast<int>(p), {}};
        if (!Pose(q.part, q.pose) || q.pose.hidden) continue;
        q.order = q.pose.order;
        // Insertion keeps the list sorted by order, ties in part order: ten parts need no more.
        auto at = std::upper_bound(quads_.begin(), quads_.end(), q,
                                   [](const Quad& a, const Quad& b) { return a.order < b.order; });
        // Orders 5, 3, 5 for parts 0, 1, 2 give the sequence 1, 0, 2: upper_bound places an equal
        // order after those already there.
        quads_.insert(at, q);
    }
    Mesh& mesh = *mesh_;
    mesh.Clear();
    for (const Quad& q : quads_) {
        const PartPose& pose = q.pose;
        const SheetRect& rect = library_->rects[static_cast<size_t>(pose.rect)];
        float r = pose.rotation * kDegToRad, c = std::cos(r), s = std::sin(r);
        // hx and hy are the rotated half-width and half-height. A size of (2, 1) turned by 90
        // degrees gives hx = (0, 1) and hy = (-0.5, 0).
        Vec2 hx{c * pose.size.x * 0.5f, s * pose.size.x * 0.5f};
        Vec2 hy{-s * pose.size.y * 0.5f, c * pose.size.y * 0.5f};
        Vec2 p = pose.position;
        const Vec3 corners[4] = {Vec3(p - hx - hy), Vec3(p + hx - hy), Vec3(p + hx + hy), Vec3(p - hx + hy)};
        Vec2 uvMin = rect.uvMin, uvMax = rect.uvMax;
        // Flipping swaps texture coordinates and leaves the corners alone, so the quad's winding
        // does not change.
        if (pose.flipX) std::swap(uvMin.x, uvMax.x);
        if (pose.flipY) std::swap(uvMin.y, uvMax.y);
        mesh.AddQuad(corners, uvMin, uvMax, Color::White());
    }
    if (meshReceiver_) meshReceiver_(mesh_);
}

}  // namespace ms
