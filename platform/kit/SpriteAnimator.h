#pragma once
// Plays a sequence of sprite frames on the sprite renderer of its entity (or `target`), `framesPerSecond`
// frames a second of game time, from the first frame as soon as it is created. Each time the last frame
// has been shown for its time the loop callback runs, once per loop, and the sequence starts again from
// the first frame; without `loop` it stays on the last frame after the one callback.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace ms {

class SpriteRenderer;

namespace kit {

class SpriteAnimator final : public Behaviour {
public:
    std::vector<Asset<Sprite>> frames;
    float framesPerSecond = 12.0f;
    bool loop = true;
    Ref<SpriteRenderer> target;
    std::function<void()> loopCallback;

    void SetFrames(std::vector<std::shared_ptr<Sprite>> sprites);
    /// Starts the sequence again from the first frame.
    void Restart();
    int frame() const { return frame_; }
    int loops() const { return loops_; }
    bool IsPlaying() const { return playing_; }

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Update() override;

private:
    void Show();

    int frame_ = 0;
    float timer_ = 0.0f;
    int loops_ = 0;
    bool playing_ = true;
};

}  // namespace kit
}  // namespace ms
