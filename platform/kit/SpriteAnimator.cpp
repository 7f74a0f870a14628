/*
 * Turns elapsed game time into steps through a list of sprites. Update gathers delta time in
 * timer_ and moves frame_ on for each full frame time in it, while Show puts the current frame on
 * the renderer. SetFrames, Restart and OnCreate end in Show, so a change is seen without waiting
 * for Update.
 */
#include "platform/kit/SpriteAnimator.h"

#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"

namespace ms::kit {

void SpriteAnimator::SetFrames(std::vector<std::shared_ptr<Sprite>> sprites) {
    frames.clear();
    for (auto& s : sprites) frames.push_back({s ? s->name : std::string{}, std::move(s)});
    Restart();
}

void SpriteAnimator::Restart() {
    frame_ = 0;
    timer_ = 0.0f;
    playing_ = true;
    Show();
}

void SpriteAnimator::OnCreate() { Show(); }

void SpriteAnimator::Show() {
    if (frames.empty()) return;
    SpriteRenderer* renderer = target.Get();
    if (!renderer) renderer = GetComponent<SpriteRenderer>();
    if (!renderer) return;
    // The list is public and may have become shorter than frame_.
    if (frame_ < 0 || static_cast<size_t>(frame_) >= frames.size()) frame_ = 0;
    renderer->sprite = frames[static_cast<size_t>(frame_)];
}

void SpriteAnimator::Update() {
    // Written as a negated test so that a NaN rate is turned away too.
    if (!playing_ || frames.empty() || !(framesPerSecond > 0.0f)) return;
    const float frameTime = 1.0f / framesPerSecond;
    timer_ += engine().time().deltaTime();
    bool changed = false;
    // The callback may change the frames: their count is read again every step.
    while (timer_ >= frameTime && playing_ && !frames.empty()) {
        // The remainder is kept: at 10 frames a second, 0.25 s gives two steps and leaves 0.05 s.
        timer_ -= frameTime;
        changed = true;
        if (frame_ + 1 < static_cast<int>(frames.size())) {
            ++frame_;
            continue;
        }
        // The last frame has had its time.
        if (loop) {
            frame_ = 0;
            ++loops_;
        } else {
            playing_ = false;
        }
        Show();
        if (loopCallback) loopCallback();
    }
    if (changed) Show();
}

void SpriteAnimator::Fields(FieldVisitor& v) {
    v.Field("frames", frames);
    v.Field("framesPerSecond", framesPerSecond);
    v.Field("loop", loop);
    v.Field("target", target);
    v.Field("frame", frame_);
    v.Field("loops", loops_);
}

}  // namespace ms::kit
