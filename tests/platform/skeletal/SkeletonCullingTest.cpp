// A skeleton builds its mesh only when someone reads it: the renderer of a skeleton no camera sees stays
// unseen without a mesh being built, one in view is seen with the pose of this frame, and the animation
// goes on either way.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/skeletal/SkeletalAnimation.h"
#include "platform/skeletal/SkeletalModule.h"
#include "platform/skeletal/SkeletonMesh.h"
#include "tests/support/EngineHarness.h"

namespace ms {
namespace {

class SkeletonCulling : public testing::Test {
protected:
    test::EngineHarness t{[] {
        test::EngineOptions o;
        o.assetsDir = MOTHERSHIP_ASSETS_DIR;
        o.install = [](Engine& e) {
            InstallRender(e);
            InstallSkeletal(e);
        };
        return o;
    }()};

    void SetUp() override {
        t.Build(R"({"name": "Camera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "orthographic": true, "orthographicSize": 5}]})");
    }
    Entity& Marine(float x) {
        return t.Build(R"({"name": "Marine", "position": [)" + std::to_string(x) + R"(, 0, 0], "components": [
            {"type": "MeshRenderer"},
            {"type": "SkeletalAnimation", "skeletonDataAsset": "skeletons/marine.json", "animationName": "running"}]})");
    }
    /// The mesh the skeleton's pose gives right now, built afresh.
    static Mesh Expected(SkeletalAnimation& a) {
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
    EXPECT_FALSE(far.GetComponent<MeshRenderer>()->IsVisible());
    EXPECT_EQ(nearAnim.mesh().vertices, Expected(nearAnim).vertices) << "the seen one shows this frame's pose";

    // Its animation went on all the same; read now, its mesh holds the pose of now.
    ASSERT_NE(farAnim.state().GetCurrent(0), nullptr);
    EXPECT_GT(farAnim.state().GetCurrent(0)->time(), 0.0f);
    EXPECT_EQ(farAnim.mesh().vertices, Expected(farAnim).vertices);

    far.transform().SetLocalPosition({1, 0, 0});
    t.Step();
    EXPECT_TRUE(far.GetComponent<MeshRenderer>()->IsVisible()) << "walked into view";
}

TEST_F(SkeletonCulling, ABoxFromTheBonesHoldsTheMeshInEveryPose) {
    Entity& e = Marine(0.0f);
    auto* renderer = e.GetComponent<MeshRenderer>();
    auto& anim = *e.GetComponent<SkeletalAnimation>();
    for (int frame = 0; frame < 90; ++frame) {
        t.Step();
        anim.Refresh();  // a write waits to be read
        Vec3 lo, hi, exactLo, exactHi;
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

}  // namespace
}  // namespace ms
