/*
 * Checks how a transform's world values come from its own local values and those of its ancestors.
 * The tests build short chains of entities in a fresh engine, write local or world values and read
 * the other kind back, so a mistake in either direction of the conversion shows. Reparenting,
 * sibling order, lookup by path and the active flag are checked on the same kind of chain. The
 * reads follow the writes with no engine step between, so a transform has to be right at once.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineHarness.h"

namespace ms::test {
namespace {

EngineOptions CoreOnly() {
    EngineOptions o;
    return o;
}

// Compares with a tolerance because turns go through float sines and cosines, which seldom land
// exactly on whole numbers.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldValuesFollowTheParentChain) {
    EngineHarness t(CoreOnly());
    Entity& parent = t.scene().CreateEntity("P");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 1});
    Entity& child = t.scene().CreateEntity("C", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns 90
    // degrees to (0, 2, 0) and moves by 10 to (10, 2, 0).
    ExpectNear(child.transform().position(), {10, 2, 0});
    EXPECT_NEAR(child.transform().eulerAngles().z, 90.0f, 1e-3f);
    // The same chain backwards: the offset from the parent is (-10, 0, 0), turned back by 90
    // degrees it is (0, 10, 0), and halved by the scale (0, 5, 0).
    child.transform().SetPosition({0, 0, 0});
    ExpectNear(child.transform().localPosition(), {0, 5, 0});
    ExpectNear(child.transform().InverseTransformPoint(child.transform().TransformPoint({3, 4, 0})), {3, 4, 0});
}

TEST(Transform, DetachKeepsTheWorldPosition) {
    EngineHarness t(CoreOnly());
    Entity& marine = t.scene().CreateEntity("Marine");
    marine.transform().SetLocalPosition({4, 1, 0});
    Entity& camera = t.scene().CreateEntity("Camera", &marine.transform());
    camera.transform().SetLocalPosition({0, 2, -10});
    camera.transform().DetachFromParent();
    EXPECT_EQ(camera.transform().parent(), nullptr);
    // (4, 1, 0) plus (0, 2, -10): detaching rewrites the local position so that the camera does
    // not jump.
    ExpectNear(camera.transform().position(), {4, 3, -10});
    marine.transform().SetLocalPosition({50, 0, 0});
    ExpectNear(camera.transform().position(), {4, 3, -10});
    // A detached transform joins the scene's roots at the end of the list.
    EXPECT_EQ(t.scene().roots().back(), &camera);
}

TEST(Transform, SiblingOrderAndFindByName) {
    EngineHarness t(CoreOnly());
    Entity& panel = t.scene().CreateEntity("Panel");
    Entity& a = t.scene().CreateEntity("a", &panel.transform());
    Entity& b = t.scene().CreateEntity("b", &panel.transform());
    Entity& deep = t.scene().CreateEntity("deep", &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 0);
    // The order was a, b; moving a to the end shifts b to index 0 and puts a at index 1.
    a.transform().SetAsLastSibling();
    EXPECT_EQ(&panel.transform().GetChild(1), &a.transform());
    // A transform searches by path from its own children, while the scene's paths start with the
    // name of a root.
    EXPECT_EQ(panel.transform().Find("b/deep"), &deep.transform());
    EXPECT_EQ(panel.transform().Find("nope"), nullptr);
    EXPECT_EQ(t.scene().Find("Panel/b/deep"), &deep);
    deep.transform().SetParent(&a.transform(), false);
    EXPECT_EQ(b.transform().childCount(), 0);
    EXPECT_EQ(t.scene().Find("Panel/a/deep"), &deep);
}

TEST(Transform, InactiveParentHidesChildren) {
    EngineHarness t(CoreOnly());
    Entity& parent = t.scene().CreateEntity("P");
    Entity& child = t.scene().CreateEntity("C", &parent.transform());
    // The parent's flag is not copied into the child: the child keeps its own flag and combines it
    // with its ancestors' when asked, so leaving the parent is enough to show it again.
    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.IsActiveInHierarchy());
    child.transform().SetParent(nullptr);
    EXPECT_TRUE(child.IsActiveInHierarchy());
}

TEST(Transform, LookAtPointsTheForwardAxisAtThePointWithoutRoll) {
    EngineHarness t(CoreOnly());
    Entity& e = t.scene().CreateEntity("Rope");
    e.transform().SetPosition({1, 2, 3});
    // Straight ahead, straight to the left, a slanted direction behind, and almost straight down,
    // where the offset is (0, -9, 0.5) and little is left to tell the heading.
    for (Vec3 target : {Vec3{1, 2, 10}, Vec3{-5, 2, 3}, Vec3{4, 9, -1}, Vec3{1, -7, 3.5f}}) {
        e.transform().LookAt(target);
        Vec3 want = (target - Vec3{1, 2, 3}).Normalized();
        Vec3 got = e.transform().forward();
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
        EXPECT_NEAR(got.z, want.z, 1e-4f);
        EXPECT_NEAR(e.transform().right().y, 0.0f, 1e-4f) << "no roll";
    }
    Quat before = e.transform().rotation();
    // The offset to the target is zero here and has no direction to normalize, so the rotation
    // from the last target has to stay.
    e.transform().LookAt({1, 2, 3});
    EXPECT_EQ(e.transform().rotation().w, before.w) << "looking at itself changes nothing";
}

TEST(Transform, RotateTurnsAboutTheOwnAxes) {
    EngineHarness t(CoreOnly());
    Entity& e = t.scene().CreateEntity("Player");
    // Both turns are about y, so they add up to 135 degrees, and the forward axis goes from +z
    // past +x to (0.707, 0, -0.707).
    e.transform().Rotate({0, 90, 0});
    e.transform().Rotate({0, 45, 0});
    EXPECT_NEAR(e.transform().forward().x, std::sin(135 * kDegToRad), 1e-4f);
    EXPECT_NEAR(e.transform().forward().z, std::cos(135 * kDegToRad), 1e-4f);
}

}  // namespace
}  // namespace ms::test

namespace ms::test {
namespace {

// The world matrix is kept between calls: every change below must still show at once.
TEST(Transform, WorldValuesFollowEveryChangeUpTheChain) {
    EngineHarness t(CoreOnly());
    Entity& root = t.scene().CreateEntity("Root");
    Entity& mid = t.scene().CreateEntity("Mid", &root.transform());
    Entity& leaf = t.scene().CreateEntity("Leaf", &mid.transform());
    leaf.transform().SetLocalPosition({1, 0, 0});
    // The reads between the changes matter: they fill the kept matrix, so the next change has
    // something stale to replace.
    ExpectNear(leaf.transform().position(), {1, 0, 0});
    root.transform().SetLocalPosition({10, 0, 0});
    ExpectNear(leaf.transform().position(), {11, 0, 0});
    mid.transform().SetLocalEulerAngles({0, 0, 90});
    ExpectNear(leaf.transform().position(), {10, 1, 0});
    root.transform().SetLocalScale({2, 2, 1});
    ExpectNear(leaf.transform().position(), {10, 2, 0});
    Entity& other = t.scene().CreateEntity("Other");
    other.transform().SetLocalPosition({0, -5, 0});
    // With false the local values stay and the world values change: the leaf's (1, 0, 0) turns to
    // (0, 1, 0) under mid and lands at (0, -4, 0), without the old root's scale.
    mid.transform().SetParent(&other.transform(), false);
    ExpectNear(leaf.transform().position(), {0, -4, 0});
    other.Destroy();
    t.Step();  // the leaf went with its new ancestor; a fresh chain reads its own values
    Entity& again = t.scene().CreateEntity("Again");
    Entity& child = t.scene().CreateEntity("Child", &again.transform());
    child.transform().SetLocalPosition({2, 0, 0});
    ExpectNear(child.transform().position(), {2, 0, 0});
    again.transform().SetLocalPosition({0, 3, 0});
    ExpectNear(child.transform().TransformPoint({1, 0, 0}), {3, 3, 0});
}

}  // namespace
}  // namespace ms::test
