/*
 * Tests the skeleton at run time: bone transforms, the mesh, skins, timelines and the return to
 * the setup pose. Animations and direct writes change the bones' local values;
 * UpdateWorldTransform turns these into world matrices from parent to child, and BuildSkeletonMesh
 * reads the result. The calls have to come in that order, because a local change shows in neither
 * the world values nor the mesh before the update. Slots work differently: a new skin or
 * attachment name changes what they show at once.
 */
#include "platform/skeletal/Skeleton.h"

#include <gtest/gtest.h>

#include "platform/skeletal/Animation.h"
#include "platform/skeletal/AnimationState.h"
#include "platform/skeletal/SkeletonMesh.h"
#include "tests/platform/skeletal/TestSkeleton.h"

namespace ms {
namespace {

// Compares x and y and leaves z out. The tolerance is there because turning by 90 degrees in
// floats does not give exact zeros and ones.
void ExpectNear(Vec3 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(Skeleton, WorldTransformsChainThroughParentsAndMirror) {
    Skeleton skeleton(test::LoadTestSkeleton());
    Bone* hand = skeleton.FindBone("hand");
    Bone* arm = skeleton.FindBone("arm");
    ASSERT_TRUE(hand && arm);
    EXPECT_EQ(skeleton.FindBone("leg"), nullptr);

    // The arm sits at (1, 0) turned 90 degrees, so the hand, one unit along the arm, is above it.
    skeleton.UpdateWorldTransform();
    EXPECT_NEAR(hand->worldX, 1.0f, 1e-5f);
    EXPECT_NEAR(hand->worldY, 1.0f, 1e-5f);
    EXPECT_NEAR(arm->WorldRotation(), 90.0f, 1e-4f);

    arm->rotation = 0.0f;
    arm->scaleX = 2.0f;
    skeleton.scaleX = -1.0f;
    skeleton.UpdateWorldTransform();
    EXPECT_NEAR(hand->worldX, -3.0f, 1e-5f);  // mirrored: (1 + 2 * 1) on the other side
    EXPECT_NEAR(hand->worldY, 0.0f, 1e-5f);
    // The absolute value is taken because 180 and -180 are the same direction.
    EXPECT_NEAR(std::abs(hand->WorldRotation()), 180.0f, 1e-4f);  // a bone pointing right now points left
}

TEST(Skeleton, MeshHasOneQuadPerShownAttachmentWithAtlasUvsAndSlotColour) {
    Skeleton skeleton(test::LoadTestSkeleton());
    skeleton.UpdateWorldTransform();
    Mesh mesh;
    BuildSkeletonMesh(skeleton, mesh);
    // Four vertices and six indices for each shown attachment, in slot order, so the gun's
    // vertices start at 4 and its triangles at index 6.
    ASSERT_EQ(mesh.vertices.size(), 8u);  // body box, gun
    ASSERT_EQ(mesh.triangles.size(), 12u);
    EXPECT_EQ(mesh.triangles[6], 4u);
    // The gun: 1 x 0.5, offset 0.5 along the hand, whose x axis points up the world.
    ExpectNear(mesh.vertices[4], {1.25f, 1.0f});
    // The hand is at (1, 1) with its x axis up. The gun reaches from 0 to 1 along it and 0.25 to
    // either side, so its lower right corner (1, -0.25) lands at (1 + 0.25, 1 + 1).
    ExpectNear(mesh.vertices[5], {1.25f, 2.0f});
    ExpectNear(mesh.vertices[6], {0.75f, 2.0f});
    EXPECT_FLOAT_EQ(mesh.uvs[4].x, 0.25f);  // region (16, 0) 16 x 8 of a 64 x 32 atlas; lower left
    // v grows downwards in the atlas: the gun's lower edge is at 8 / 32 = 0.25, its upper edge at
    // 0.
    EXPECT_FLOAT_EQ(mesh.uvs[4].y, 0.25f);
    EXPECT_FLOAT_EQ(mesh.uvs[6].x, 0.5f);
    EXPECT_FLOAT_EQ(mesh.uvs[6].y, 0.0f);
    EXPECT_EQ(mesh.colors[4], (Color{1, 0.5f, 0.5f, 1}));

    skeleton.scaleX = -1.0f;
    skeleton.UpdateWorldTransform();
    // The same mesh is used again, so the build has to replace its contents; if it appended,
    // vertex 4 would still have x = 1.25.
    BuildSkeletonMesh(skeleton, mesh);
    ExpectNear(mesh.vertices[4], {-1.25f, 1.0f});
}

TEST(Skeleton, SkinChangeSwapsAttachmentsAndFallsBackToDefault) {
    Skeleton skeleton(test::LoadTestSkeleton());
    EXPECT_EQ(skeleton.skinName(), "A");
    Slot* gun = skeleton.FindSlot("gun");
    Slot* body = skeleton.FindSlot("body");
    const RegionAttachment* gunA = gun->attachment;
    ASSERT_NE(gunA, nullptr);

    ASSERT_TRUE(skeleton.SetSkin("B"));
    EXPECT_EQ(skeleton.skinName(), "B");
    ASSERT_NE(gun->attachment, nullptr);
    EXPECT_NE(gun->attachment, gunA);
    EXPECT_FLOAT_EQ(gun->attachment->uvMin.x, 0.5f);
    ASSERT_NE(body->attachment, nullptr);  // from the default skin

    skeleton.UpdateWorldTransform();
    Mesh mesh;
    BuildSkeletonMesh(skeleton, mesh);
    // The hand is at height 1, and B's gun, 2 long with its centre 1 along the hand, reaches from
    // 0 to 2: 1 + 2 = 3.
    ExpectNear(mesh.vertices[5], {1.25f, 3.0f});  // B's gun is twice as long

    // An unknown skin is refused and the current one stays in place.
    EXPECT_FALSE(skeleton.SetSkin("C"));
    EXPECT_EQ(skeleton.skinName(), "B");

    // "flash" exists in skin B alone, which makes it a good name to carry through the changes of
    // skin below.
    skeleton.SetAttachment(*gun, skeleton.data().FindAttachmentName("flash"));
    EXPECT_NE(gun->attachment, nullptr);
    ASSERT_TRUE(skeleton.SetSkin("A"));  // A has no flash: the slot shows nothing, but keeps the name
    EXPECT_EQ(gun->attachment, nullptr);
    ASSERT_TRUE(skeleton.SetSkin("B"));
    EXPECT_NE(gun->attachment, nullptr);

    ASSERT_TRUE(skeleton.SetSkin(""));
    EXPECT_EQ(skeleton.skin(), nullptr);
    EXPECT_EQ(skeleton.skinName(), "");
    // With no skin set, the default skin is what remains. It has the box for the body but nothing
    // for the gun slot.
    EXPECT_EQ(gun->attachment, nullptr);
    EXPECT_NE(body->attachment, nullptr);
}

// Timelines keyed on the same beats share one key search; each must still read its own keys, and one
// keyed at other times (or stepped) its own beat.
TEST(Skeleton, TimelinesOnSharedBeatsEachSampleTheirOwnKeys) {
    auto data = test::LoadTestSkeleton();
    Skeleton skeleton(data);
    Animation a;
    a.rotations = {{.target = 0, .keys = {{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 30.0f}}},
                   {.target = 1, .keys = {{0.0f, 100.0f}, {1.0f, 50.0f, true}, {2.0f, 0.0f}}},
                   {.target = 2, .keys = {{0.0f, 0.0f}, {1.5f, 60.0f}}}};
    a.translations = {{.target = 2, .keys = {{0.0f, {0, 0}}, {1.0f, {4, 0}}, {2.0f, {4, 8}}}}};
    // This animation is put together by hand and not by the loader, so it is indexed here, for
    // this skeleton's counts, before it is applied.
    a.IndexProperties(static_cast<int>(skeleton.bones().size()), static_cast<int>(skeleton.slots().size()));
    struct Case {
        float time, root, arm, hand, handY;
    };
    // At 1.5 the root is halfway from 10 to 30, the arm holds its stepped 50, the hand is at its
    // last key and y is halfway from 0 to 8. At 0.5 the hand has done a third of its 1.5 seconds:
    // 60 / 3 = 20. At 3 the last keys hold.
    for (const Case& c : {Case{0.5f, 5, 75, 20, 0}, Case{1.5f, 20, 50, 60, 4}, Case{3.0f, 30, 0, 60, 8}}) {
        a.Apply(skeleton, c.time, 1.0f);
        EXPECT_NEAR(skeleton.FindBone("root")->rotation, c.root, 1e-4f) << c.time;
        // Rotation keys are added to the setup pose, and the arm's is 90 degrees.
        EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 90.0f + c.arm, 1e-4f) << c.time;
        EXPECT_NEAR(skeleton.FindBone("hand")->rotation, c.hand, 1e-4f) << c.time;
        EXPECT_NEAR(skeleton.FindBone("hand")->y, c.handY, 1e-4f) << c.time;
    }
}

enum class Reset { All, BonesOnly, SlotsOnly };

class SkeletonSetupPose : public testing::TestWithParam<Reset> {};

TEST_P(SkeletonSetupPose, RestoresWhatAnAnimationMoved) {
    auto data = test::LoadTestSkeleton();
    Skeleton skeleton(data);
    AnimationState state(data);
    // Two tracks are needed to disturb everything at once: "lift" changes bones and the gun's
    // colour, "hide" takes the gun away. At 0.5 seconds the hand has reached its last key, y = 2.
    state.SetAnimation(0, "lift", false);
    state.SetAnimation(1, "hide", false);
    state.Update(0.5f);
    state.Apply(skeleton);
    Bone* hand = skeleton.FindBone("hand");
    Bone* root = skeleton.FindBone("root");
    Slot* gun = skeleton.FindSlot("gun");
    // These make sure the animations really moved things; otherwise a reset that does nothing
    // could pass.
    ASSERT_FLOAT_EQ(hand->y, 2.0f);
    ASSERT_FLOAT_EQ(root->scaleX, 2.0f);
    ASSERT_EQ(gun->color, (Color{0, 0, 0, 1}));
    ASSERT_EQ(gun->attachment, nullptr);

    Reset reset = GetParam();
    if (reset == Reset::All) skeleton.SetToSetupPose();
    if (reset == Reset::BonesOnly) skeleton.SetBonesToSetupPose();
    if (reset == Reset::SlotsOnly) skeleton.SetSlotsToSetupPose();

    // A partial reset must also leave the other half alone, so the checks below expect the
    // animated values there.
    bool bones = reset != Reset::SlotsOnly;
    bool slots = reset != Reset::BonesOnly;
    EXPECT_FLOAT_EQ(hand->y, bones ? 0.0f : 2.0f);
    EXPECT_FLOAT_EQ(root->scaleX, bones ? 1.0f : 2.0f);
    EXPECT_EQ(gun->color, slots ? (Color{1, 0.5f, 0.5f, 1}) : (Color{0, 0, 0, 1}));
    EXPECT_EQ(gun->attachment != nullptr, slots);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SkeletonSetupPose, testing::Values(Reset::All, Reset::BonesOnly, Reset::SlotsOnly));

}  // namespace
}  // namespace ms
