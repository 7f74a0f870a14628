// A skeleton builds its mesh only when someone reads it: the renderer of a skeleton no camera sees stays
// unseen without a mesh being built, one in view is seen with the pose of this frame, and the animation
// goes on either way. One playing at full weight is not even posed until someone looks: its pose, mesh
// and visibility are the same as if it had been posed every frame.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/skeletal/PoseReach.h"
#include "platform/skeletal/SkeletalAnimation.h"
#include "platform/skeletal/SkeletalModule.h"
#include "platform/skeletal/SkeletonLoader.h"
#include "platform/skeletal/SkeletonMesh.h"
#include "tests/support/EngineHarness.h"

namespace ms {
namespace {

// Each test gets its own engine with a camera that sees 10 units of height around the origin, so a
// marine at x = 100 is out of sight and one at x = 0 is in view. The tests compare Marine, whose
// pose may wait until it is read, with PosedMarine, whose pose may not; Expected gives the mesh
// that either must show.
class SkeletonCulling : public testing::Test {
protected:
    // The lambda is called on the spot, so the options are complete when the harness is
    // constructed as a member, before SetUp builds the camera into it.
    test::EngineHarness t{[] {
        test::EngineOptions o;
        o.assetsDir = MOTHERSHIP_ASSETS_DIR;
        o.install = [](Engine& e) {
            InstallRender(e);
            InstallSkeletal(e);
        };
        return o;
    }()};

    // The orthographic size is half the view's height: 5 gives y from -5 to 5 and, at about 17.8
    // wide, x from roughly -8.9 to 8.9 while the camera stands at x = 0.
    void SetUp() override {
        t.Build(R"({"name": "Camera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "orthographic": true, "orthographicSize": 5}]})");
    }
    // The raw string is cut open where the coordinates go in. std::to_string writes them with six
    // decimals, so a position is exact to about a millionth.
    Entity& Marine(float x, float y = 0.0f) {
        return t.Build(R"({"name": "Marine", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
                       R"(, 0], "components": [
            {"type": "MeshRenderer"},
            {"type": "SkeletalAnimation", "skeletonDataAsset": "skeletons/marine.json", "animationName": "running"}]})");
    }
    /// A marine posed every frame, as every skeleton was: a handler of its local update needs the pose.
    Entity& PosedMarine(float x, float y = 0.0f) {
        Entity& e = Marine(x, y);
        auto& a = *e.GetComponent<SkeletalAnimation>();
        // The handler is empty because being subscribed is what counts. Without it this marine
        // would wait like the other, and the comparisons would show nothing.
        a.updateLocal.Subscribe(a, [](SkeletalAnimation*, const NoArgs&) {});
        return e;
    }
    /// The mesh the skeleton's pose gives right now, built afresh.
    static Mesh Expected(SkeletalAnimation& a) {
        // The mesh is built into a local one, so the component's own mesh is left alone and a
        // stale one shows up as a difference.
        Mesh m;
        BuildSkeletonMesh(a.skeleton(), m);
        return m;
    }
};

TEST_F(SkeletonCulling, AnUnseenSkeletonAnimatesWithoutAMeshAndShowsItsPoseOnceSeen) {
    Entity& far = Marine(100.0f);
    Entity& near = Marine(0.0f);
    auto& farAnim = *far.GetComponent<SkeletalAnimation>();
    auto& nearAnim = *near.GetComponent<SkeletalAnimation>();
    t.Step(5);
    EXPECT_TRUE(near.GetComponent<MeshRenderer>()->IsVisible());
    // Visibility is asked before mesh() is read further down, because reading is what builds the
    // mesh that the far marine should do without.
    EXPECT_FALSE(far.GetComponent<MeshRenderer>()->IsVisible());
    EXPECT_EQ(nearAnim.mesh().vertices, Expected(nearAnim).vertices) << "the seen one shows this frame's pose";

    // Its animation went on all the same; read now, its mesh holds the pose of now.
    ASSERT_NE(farAnim.state().GetCurrent(0), nullptr);
    EXPECT_GT(farAnim.state().GetCurrent(0)->time(), 0.0f);
    EXPECT_EQ(farAnim.mesh().vertices, Expected(farAnim).vertices);

    // x = 1 is well inside the view. The answer of IsVisible belongs to the last step, so one more
    // has to run before it is asked again.
    far.transform().SetLocalPosition({1, 0, 0});
    t.Step();
    EXPECT_TRUE(far.GetComponent<MeshRenderer>()->IsVisible()) << "walked into view";
}

// The box taken from the bones may be larger than the mesh but not smaller, or a marine with a
// limb still in view could be culled. The running animation is checked frame by frame for 90
// frames.
TEST_F(SkeletonCulling, ABoxFromTheBonesHoldsTheMeshInEveryPose) {
    Entity& e = Marine(0.0f);
    auto* renderer = e.GetComponent<MeshRenderer>();
    auto& anim = *e.GetComponent<SkeletalAnimation>();
    for (int frame = 0; frame < 90; ++frame) {
        t.Step();
        // This marine is in view, so the step may have read its mesh already. With nothing
        // waiting, WorldBoundsAtMost returns false and the assertion below would fail.
        anim.Refresh();  // a write waits to be read
        Vec3 lo, hi, exactLo, exactHi;
        // The loose box has to be asked for first: WorldBounds carries out the waiting write,
        // after which there is no loose box to get.
        ASSERT_TRUE(renderer->WorldBoundsAtMost(lo, hi));
        ASSERT_TRUE(renderer->WorldBounds(exactLo, exactHi));  // reads the mesh: the write happens
        EXPECT_LE(lo.x, exactLo.x);
        EXPECT_LE(lo.y, exactLo.y);
        EXPECT_GE(hi.x, exactHi.x);
        EXPECT_GE(hi.y, exactHi.y);
    }
    Vec3 lo, hi;
    EXPECT_FALSE(renderer->WorldBoundsAtMost(lo, hi)) << "nothing is waiting once the mesh was read";
}

// Compares two skeletons from the inside out: local values and world matrix of the bones, then the
// slots, then the finished vertices. Reading them settles a waiting pose, so call this after the
// last frame of a run and not in the middle.
void ExpectSamePose(SkeletalAnimation& waited, SkeletalAnimation& posed, const std::string& what) {
    SCOPED_TRACE(what);
    const Skeleton& a = waited.skeleton();
    const Skeleton& b = posed.skeleton();
    // The counts come from the first skeleton and index the second as well, so both must be built
    // from the same data.
    for (size_t i = 0; i < a.bones().size(); ++i) {
        const Bone &p = a.bones()[i], &q = b.bones()[i];
        SCOPED_TRACE(p.name());
        // Bit for bit: the waiting pose is the same computation, not an approximation of it.
        EXPECT_EQ(std::vector({p.x, p.y, p.rotation, p.scaleX, p.scaleY, p.a, p.b, p.c, p.d, p.worldX, p.worldY}),
                  std::vector({q.x, q.y, q.rotation, q.scaleX, q.scaleY, q.a, q.b, q.c, q.d, q.worldX, q.worldY}));
    }
    // The slots need a check of their own: the vertices compared last hold positions, so a wrong
    // colour would not show in them.
    for (size_t i = 0; i < a.slots().size(); ++i) {
        EXPECT_EQ(a.slots()[i].attachmentName, b.slots()[i].attachmentName);
        EXPECT_EQ(a.slots()[i].color, b.slots()[i].color);
    }
    EXPECT_EQ(waited.mesh().vertices, posed.mesh().vertices);
}

// Each case plays the same script on two marines that differ in the empty handler alone. One is
// posed frame by frame, the other has to catch up at the end, with the fades, cuts and queue
// changes on its way giving the same result.
TEST_F(SkeletonCulling, AWaitingPoseIsExactlyThePoseOfEveryFrameThroughFadesCutsQueuesAndTracks) {
    using Step = std::pair<int, std::function<void(AnimationState&)>>;
    // Sets the mix time on the entry that the call has just returned; 0 makes the change a cut. A
    // failed ASSERT leaves this lambda and not the test, which goes on to the next step.
    auto fade = [](TrackEntry* e, float seconds) {
        ASSERT_NE(e, nullptr);
        e->mixDuration = seconds;
    };
    struct Case {
        const char* what;
        // The number of engine steps in the run. An action's frame must be below it, or the action
        // is not carried out.
        int frames;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"a loop", 50, {}},
        {"a fade that starts from a waiting pose",
         45,
         {{20, [&](AnimationState& s) { fade(s.SetAnimation(0, "stand", true), 0.3f); }}}},
        {"a cut to an animation that keys fewer values (the head and hip stay where the walk left them)",
         40,
         {{0, [&](AnimationState& s) { fade(s.SetAnimation(0, "walk", true), 0.0f); }},
          {15, [&](AnimationState& s) { fade(s.SetAnimation(0, "padR", true), 0.0f); }}}},
        {"queued entries that begin and fade inside the update",
         90,
         {{5, [&](AnimationState& s) { fade(s.AddAnimation(0, "stand", false, 0.0f), 0.2f); }},
          {6, [&](AnimationState& s) { fade(s.AddAnimation(0, "walk", true, 0.1f), 0.0f); }}}},
        {"a one-shot on a second track over the loop, then the track cleared",
         70,
         {{10, [&](AnimationState& s) { fade(s.SetAnimation(1, "jump L", false), 0.0f); }},
          {50, [](AnimationState& s) { s.ClearTrack(1); }}}},
    };
    for (const Case& c : cases) {
        // Both stand out of view, so no camera asks for the pose of the waiting one during the
        // run.
        auto& waited = *Marine(100.0f).GetComponent<SkeletalAnimation>();
        auto& posed = *PosedMarine(100.0f).GetComponent<SkeletalAnimation>();
        for (int frame = 0; frame < c.frames; ++frame) {
            for (const Step& step : c.steps)
                if (step.first == frame) {
                    // Both get the action before the same engine step, so their states go through
                    // the same times. An action at frame 0 comes before the first step of the
                    // case.
                    step.second(waited.state());
                    step.second(posed.state());
                }
            t.Step();
        }
        ExpectSamePose(waited, posed, c.what);
        // The next case builds a new pair, so no track, queue or leftover pose carries over. The
        // two references must not be used after this.
        waited.entity().Destroy();
        posed.entity().Destroy();
        t.Step();
    }
}

TEST_F(SkeletonCulling, SkeletonsAtTheViewsEdgeAreSeenInTheSameFramesWhetherPosedOrWaiting) {
    // A ring of marines around the view's edges (the view is 10 high and about 17.8 wide), running in
    // place while the camera drifts, so that limbs cross the edges now and then.
    std::vector<std::pair<Renderer*, Renderer*>> pairs;
    // x runs from -10.5 to 10.2 (-10.5 + 0.9 * 23), past both side edges. Odd marines stand 0.8
    // above the upper edge at 5, even ones 1.9 below the lower edge at -5.
    for (int i = 0; i < 24; ++i) {
        const float x = -10.5f + 0.9f * static_cast<float>(i);
        const float y = i % 2 ? 5.8f : -6.9f;
        // The two of a pair stand on the same spot and start together. The renderer pointers stay
        // good because this test destroys no entity.
        pairs.emplace_back(Marine(x, y).GetComponent<MeshRenderer>(), PosedMarine(x, y).GetComponent<MeshRenderer>());
    }
    Entity* camera = t.engine().scene().Find("Camera");
    ASSERT_NE(camera, nullptr);
    int changes = 0;
    // Everyone starts as unseen, so a marine in view in frame 0 already counts as one change.
    std::vector<bool> last(pairs.size(), false);
    for (int frame = 0; frame < 240; ++frame) {
        // The two sines run at different rates, about 1.9 turns across and 1.2 turns up and down
        // in 240 frames, so the edges pass over the marines at varying points of their stride.
        camera->transform().SetLocalPosition({0.5f * std::sin(0.05f * static_cast<float>(frame)),
                                              1.2f * std::sin(0.031f * static_cast<float>(frame)), -10.0f});
        t.Step();
        for (size_t i = 0; i < pairs.size(); ++i) {
            ASSERT_EQ(pairs[i].first->IsVisible(), pairs[i].second->IsVisible())
                << "marine " << i << ", frame " << frame;
            changes += pairs[i].first->IsVisible() != last[i];
            last[i] = pairs[i].first->IsVisible();
        }
    }
    EXPECT_GT(changes, 20) << "the ring must cross the edges for this to show anything";
}

// The bound must hold for the corners at 101 times of each animation, in both mirrorings, and
// still be tight enough to be of use for culling.
TEST(PoseReach, NoCornerOfAnyAnimationAtAnyTimePassesTheBound) {
    for (const char* file : {"marine", "alien"}) {
        const std::string name = std::string("skeletons/") + file + ".json";
        SkeletonLoadResult loaded = LoadSkeletonFile(std::string(MOTHERSHIP_ASSETS_DIR) + "/" + name, name);
        ASSERT_TRUE(loaded) << loaded.error;
        std::shared_ptr<SkeletonData> data = loaded.data;
        PoseReach reach(*data);
        for (const Animation& animation : data->animations) {
            for (float scaleX : {1.0f, -1.0f}) {
                // A new skeleton for each run keeps the pose of one animation out of the next. The
                // bound is asked for after the mirroring is set and before anything is applied.
                Skeleton skeleton(data);
                skeleton.scaleX = scaleX;
                const PosedAnimation playing[] = {{&animation, 0.0f}};
                const float bound = reach.Bound(skeleton, playing);
                ASSERT_TRUE(std::isfinite(bound));
                float farthest = 0.0f;
                // Both ends are included: an animation of 2 seconds is sampled every 0.02 seconds
                // from 0 to 2.
                for (int k = 0; k <= 100; ++k) {
                    animation.Apply(skeleton, animation.duration * static_cast<float>(k) / 100.0f, 1.0f);
                    // Apply writes the bones' local values, while LocalToWorld uses the world
                    // matrices. Without this update the corners would be measured in the previous
                    // sample's pose.
                    skeleton.UpdateWorldTransform();
                    for (const Slot& slot : skeleton.slots()) {
                        if (!slot.attachment) continue;
                        for (const Vec2& c : slot.attachment->corners) {
                            Vec2 p = skeleton.bones()[static_cast<size_t>(slot.bone)].LocalToWorld(c);
                            // The bound limits x and y separately, like half the side of a square:
                            // a corner at (3, -4) counts as 4, not as its distance 5.
                            farthest = std::max({farthest, std::fabs(p.x), std::fabs(p.y)});
                        }
                    }
                }
                EXPECT_LE(farthest, bound) << file << " " << animation.name;
                // With a bound of 6, some corner has to get farther out than 2.
                EXPECT_GT(farthest, bound / 3.0f)
                    << file << " " << animation.name << ": a bound this loose culls little";
            }
        }
    }
}

}  // namespace
}  // namespace ms
