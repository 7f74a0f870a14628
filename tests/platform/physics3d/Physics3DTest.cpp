/*
 * Drives the 3D physics through whole entities: each test describes a scene as JSON, lets the
 * engine build it, and then checks what rays hit and where entities end up. The fixture holds a
 * running engine, and the physics system is fetched from that engine whenever a test asks for it.
 * Changes made through a transform, or by destroying an entity, are checked after a step, while a
 * freshly built collider and a moved character are checked without one.
 */
#include "platform/physics3d/Physics3D.h"

#include <gtest/gtest.h>

#include "platform/physics3d/Body3D.h"
#include "platform/physics3d/BoxCollider3D.h"
#include "platform/physics3d/CharacterController.h"
#include "platform/physics3d/SphereCollider3D.h"
#include "tests/support/EngineHarness.h"

namespace ms {
namespace {

// Installs just the 3D physics and fixes the step at 0.02 s, so 3 simulated seconds are 150 steps.
test::EngineOptions PhysicsOnly() {
    test::EngineOptions o;
    o.install = InstallPhysics3D;
    o.dt = 0.02f;
    return o;
}

class Physics3DScene : public ::testing::Test {
protected:
    Physics3D& physics() { return t.engine().Get<Physics3D>(); }
    // GoogleTest constructs the fixture anew for each test, so no colliders or log lines carry
    // over from one test to the next.
    test::EngineHarness t{PhysicsOnly()};
};

TEST_F(Physics3DScene, ARaycastNamesTheColliderAndItsEntity) {
    Entity& wall = t.Build(R"({"name": "Wall", "position": [0, 1, 10], "scale": [4, 2, 1],
        "components": [{"type": "BoxCollider3D", "size": [1, 1, 1]}]})");
    // No step runs between building the wall and this ray, so a new collider must be visible to
    // rays at once. The wall is 1 deep around z = 10, which puts its near face at 9.5.
    auto hit = physics().Raycast({0, 1, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->entity, &wall);
    EXPECT_EQ(hit->collider, wall.GetComponent<BoxCollider3D>());
    EXPECT_NEAR(hit->point.z, 9.5f, 1e-3f);
    EXPECT_FALSE(physics().Raycast({3, 1, 0}, {0, 0, 1})) << "the scale (4 wide) is the shape's";
    EXPECT_TRUE(physics().Raycast({1.9f, 1, 0}, {0, 0, 1}));
    EXPECT_FALSE(physics().Raycast({0, 1, 0}, {0, 0, 1}, 9.0f)) << "too short";
}

TEST_F(Physics3DScene, ACollidersEntityMovedByCodeIsFollowedAtTheNextStep) {
    Entity& box = t.Build(R"({"name": "Box", "position": [0, 0, 10],
        "components": [{"type": "BoxCollider3D"}]})");
    box.transform().SetPosition({50, 0, 10});
    t.Step();
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(physics().Raycast({50, 0, 0}, {0, 0, 1}));
    box.Destroy();
    t.Step();
    EXPECT_FALSE(physics().Raycast({50, 0, 0}, {0, 0, 1})) << "a destroyed collider is gone from the world";
}

TEST_F(Physics3DScene, ABodyFallsAndItsEntityFollows) {
    t.Build(R"({"name": "Floor", "position": [0, -0.5, 0], "scale": [20, 1, 20],
        "components": [{"type": "BoxCollider3D"}]})");
    Entity& ball = t.Build(R"({"name": "Ball", "position": [0, 4, 0],
        "components": [{"type": "SphereCollider3D", "radius": 0.5}, {"type": "Body3D", "mass": 2}]})");
    // The floor's top lies at -0.5 + 0.5 = 0, so the ball of radius 0.5 comes to rest with its
    // centre at 0.5.
    t.StepSeconds(3.0f);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    auto hit = physics().Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->entity, &ball);
}

TEST_F(Physics3DScene, TheCharacterControllerMovesItsEntityAndIsAColliderItself) {
    t.Build(R"({"name": "Floor", "position": [0, -0.5, 0], "scale": [50, 1, 50],
        "components": [{"type": "BoxCollider3D"}]})");
    Entity& player = t.Build(R"({"name": "Player", "position": [0, 0.05, 0],
        "components": [{"type": "CharacterController", "radius": 0.5, "height": 2, "center": [0, 1, 0]}]})");
    auto& controller = *player.GetComponent<CharacterController>();
    // The feet start 0.05 above the floor, so a move of 0.1 down is cut short by it.
    int flags = controller.Move({0, -0.1f, 0});
    EXPECT_TRUE(controller.IsGrounded());
    EXPECT_EQ(flags, CollidedBelow);
    EXPECT_NEAR(player.transform().position().y, 0.0f, 0.03f) << "the feet on the floor";
    controller.Move({3, -0.1f, 0});
    EXPECT_NEAR(player.transform().position().x, 3.0f, 1e-3f);
    // The ray follows the move without a step in between, so the controller's collider must
    // already stand at x = 3.
    auto hit = physics().Raycast({3, 1, -10}, {0, 0, 1});
    ASSERT_TRUE(hit) << "rays see the capsule where it went";
    EXPECT_EQ(hit->entity, &player);
    EXPECT_FALSE(physics().Raycast({3, 1.5f, 0}, {0, 0, 1}).has_value() &&
                 physics().Raycast({3, 1.5f, 0}, {0, 0, 1})->entity == &player)
        << "a ray from inside the capsule (its camera) passes out of it";
}

TEST_F(Physics3DScene, ABadShapeIsReportedOnceAndCollidesWithNothing) {
    t.Build(R"({"name": "Flat", "components": [{"type": "BoxCollider3D", "size": [1, 0, 1]}]})");
    // Several steps run so that a message repeated on each of them would raise the count above 1.
    t.Step(3);
    EXPECT_EQ(t.log().Count(
                  "BoxCollider3D on \"Flat\": size must be finite and above 0 on every axis; it collides with nothing"),
              1);
    EXPECT_FALSE(physics().Raycast({0, 5, 0}, {0, -1, 0}));
}

}  // namespace
}  // namespace ms
