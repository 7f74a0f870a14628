/*
 * Steps an animator through three frames at a fixed frame time and checks which sprite its
 * renderer shows. The fixture picks 0.1 s steps and 10 frames a second, so one step moves on by
 * one frame. Its loop callback records the frame number at the moment it runs, which fixes the
 * order of wrapping and calling back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/kit/SpriteAnimator.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/Harness.h"

namespace ms::test {
namespace {

using kit::SpriteAnimator;

// Builds separate sprites, so the tests can tell by pointer alone which frame is shown.
std::vector<std::shared_ptr<Sprite>> Frames(int n) {
    std::vector<std::shared_ptr<Sprite>> out;
    for (int i = 0; i < n; ++i) {
        auto s = Sprite::Whole(std::make_shared<Texture>(Image(2, 2, Color::White()), "frame" + std::to_string(i)));
        out.push_back(s);
    }
    return out;
}

struct Animator : ::testing::Test {
    TestEngine t{AtFrameTime(0.1f)};
    Entity& e = t.scene().CreateEntity("Slash");
    SpriteRenderer& renderer = e.AddComponent<SpriteRenderer>();
    SpriteAnimator& animator = e.AddComponent<SpriteAnimator>();
    std::vector<std::shared_ptr<Sprite>> frames = Frames(3);
    std::vector<int> loopsSeenAt;  ///< the frame number shown when each callback ran

    void SetUp() override {
        animator.framesPerSecond = 10;  // one frame a step
        animator.SetFrames(frames);
        animator.loopCallback = [this] { loopsSeenAt.push_back(animator.frame()); };
    }
    const Sprite* Shown() const { return renderer.sprite.get(); }
};

TEST_F(Animator, ShowsEachFrameForItsTimeAndCallsBackOncePerLoopAfterTheLast) {
    // The first frame is on show before a single step has run: SetFrames puts it there.
    EXPECT_EQ(Shown(), frames[0].get());
    const Sprite* seen[6];
    for (const Sprite*& s : seen) {
        t.Step();
        s = Shown();
    }
    EXPECT_EQ(seen[0], frames[1].get());
    EXPECT_EQ(seen[1], frames[2].get());
    EXPECT_EQ(seen[2], frames[0].get());  // the last frame has been shown: a loop
    EXPECT_EQ(seen[5], frames[0].get());
    ASSERT_EQ(loopsSeenAt.size(), 2u);
    EXPECT_EQ(loopsSeenAt[0], 0);  // the callback sees the sequence already back at its start
    EXPECT_EQ(animator.loops(), 2);
}

TEST_F(Animator, SeveralFramesInOneStepCountEveryLoop) {
    animator.framesPerSecond = 20;  // two frames a step: three steps run the three frames twice
    // Six frames pass in all: the steps end on frames 2, 1 and 0, so the first loop falls in the
    // middle of a step and must still be counted.
    t.Step(3);
    EXPECT_EQ(loopsSeenAt.size(), 2u);
    EXPECT_EQ(Shown(), frames[0].get());
}

TEST_F(Animator, WithoutLoopItStopsOnTheLastFrameAfterOneCallback) {
    animator.loop = false;
    t.Step(10);
    EXPECT_EQ(loopsSeenAt.size(), 1u);
    EXPECT_EQ(Shown(), frames[2].get());
    EXPECT_FALSE(animator.IsPlaying());
}

TEST_F(Animator, TheCallbackMayDestroyTheEntity) {
    animator.loopCallback = [this] { e.Destroy(); };
    // The callback fires on the third step, and the other three run without the entity. The check
    // looks it up by name because e no longer refers to a live object.
    t.Step(6);
    EXPECT_EQ(t.scene().Find("Slash"), nullptr);
}

}  // namespace
}  // namespace ms::test
