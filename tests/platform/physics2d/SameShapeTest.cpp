// A shape change that gives the world exactly the shape it has (a centred box mirrored by a turn) leaves
// the world alone; any real change still reaches it, also after the walker turned back and forth.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/PhysicsWorld.h"
#include "tests/support/EngineHarness.h"

namespace ms {
namespace {

bool SameBits(Vec2 a, Vec2 b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y);
}

PolygonShape Corners(float x0, float y0, float x1, float y1, bool mirroredOrder) {
    if (mirroredOrder) return {.points = {{x1, y0}, {x0, y0}, {x0, y1}, {x1, y1}}};
    return {.points = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
}

TEST(SameShape, TheSamePointsInAnotherOrderChangeNothingARealChangeDoes) {
    PhysicsWorld world({0.0f, -10.0f});
    BodyId ground = world.CreateBody({.type = BodyType::Static, .position = {0, -0.5f}});
    world.CreateCollider(ground, {.shape = BoxShape{.size = {20, 1}}});
    BodyId body = world.CreateBody({.position = {0.3f, 0.2f}, .fixedRotation = true});
    ColliderId box = world.CreateCollider(body, {.shape = Corners(-0.45f, 0.0f, 0.45f, 0.7f, false)});
    for (int i = 0; i < 200 && world.IsAwake(body); ++i) world.Step(0.02f);
    ASSERT_FALSE(world.IsAwake(body)) << "rests and sleeps on the ground";
    const Vec2 before = world.Position(body);

    EXPECT_FALSE(world.SetShape(box, Corners(-0.45f, 0.0f, 0.45f, 0.7f, true)));
    EXPECT_FALSE(world.IsAwake(body)) << "nothing changed, so nothing wakes";
    EXPECT_TRUE(SameBits(world.Position(body), before));

    EXPECT_TRUE(world.SetShape(box, Corners(-0.45f, 0.0f, 0.46f, 0.7f, true)));
    EXPECT_TRUE(world.IsAwake(body)) << "a real change wakes the body";
    EXPECT_NEAR(world.Bounds(box).xMax(), 0.3f + 0.46f, 1e-5f);

    ColliderId ball = world.CreateCollider(body, {.shape = CircleShape{.radius = 0.2f, .center = {0, 1}}});
    EXPECT_FALSE(world.SetShape(ball, CircleShape{.radius = 0.2f, .center = {0, 1}}));
    EXPECT_TRUE(world.SetShape(ball, CircleShape{.radius = 0.2f, .center = {-0.0f, 1}}))
        << "bit for bit: -0 is another number to Box2D's arithmetic";
}

// A walker with a centred trigger area on a child, as the match's enemies have: turns mirror both shapes.
struct TurningWalker : ::testing::Test {
    test::EngineHarness game{[] {
        test::EngineOptions options;
        options.install = InstallPhysics2D;
        options.dt = 0.02f;
        return options;
    }()};
    Entity* walker = nullptr;
    BoxCollider2D* area = nullptr;
    void SetUp() override {
        walker = &game.Build(R"({"name": "Walker", "position": [3, 0, 0], "scale": [1.9, 1.9, 1],
            "components": [{"type": "Body2D", "gravityScale": 0, "fixedRotation": true},
                           {"type": "BoxCollider2D", "size": [0.9, 0.66], "offset": [0, 0.36]}],
            "children": [{"name": "Area", "components": [
                {"type": "BoxCollider2D", "size": [1.1, 0.7], "offset": [0, 0.47], "isTrigger": true}]}]})");
        area = walker->transform().children()[0]->entity().GetComponent<BoxCollider2D>();
    }
    void Face(bool right) { walker->transform().SetLocalEulerAngles({0, right ? 0.0f : -180.0f, 0}); }
};

TEST_F(TurningWalker, ARealChangeAfterTurnsStillReachesTheWorldMirroredOrNot) {
    for (bool right : {false, true, false, true}) {
        Face(right);
        game.Step(1);
        EXPECT_NEAR(area->bounds().Center().x, 3.0f, 1e-5f);
        EXPECT_NEAR(area->bounds().width, 1.1f * 1.9f, 1e-5f);
    }
    area->SetOffset({0.5f, 0.47f});  // facing right: the area now reaches ahead of the walker
    game.Step(1);
    EXPECT_NEAR(area->bounds().Center().x, 3.0f + 0.95f, 1e-5f);
    Face(false);
    game.Step(1);
    EXPECT_NEAR(area->bounds().Center().x, 3.0f - 0.95f, 1e-5f) << "ahead is to the left now";
    Face(true);
    game.Step(1);
    EXPECT_NEAR(area->bounds().Center().x, 3.0f + 0.95f, 1e-5f);
    area->SetOffset({0.0f, 0.47f});
    Face(false);
    game.Step(1);
    EXPECT_NEAR(area->bounds().Center().x, 3.0f, 1e-5f) << "back to centred, turned";
    EXPECT_NEAR(area->bounds().width, 1.1f * 1.9f, 1e-5f);
}

// The area at the body's origin is not rebuilt while only the walker moves; whatever changes its shape
// in the body's frame still reaches the world: the area's own scale and turn, a move off the origin, the
// walker's scale.
TEST_F(TurningWalker, TheAreaFollowsItsOwnScaleTurnAndPlaceAndTheWalkersScale) {
    Transform& at = area->transform();
    for (int i = 0; i < 3; ++i) {
        walker->transform().SetPosition({3.0f + 0.25f * static_cast<float>(i), 0, 0});
        game.Step(1);
        EXPECT_NEAR(area->bounds().Center().x, 3.0f + 0.25f * static_cast<float>(i), 1e-5f);
    }
    walker->transform().SetPosition({3, 0, 0});
    at.SetLocalScale({2, 1, 1});
    game.Step(1);
    EXPECT_NEAR(area->bounds().width, 2.0f * 1.1f * 1.9f, 1e-5f);
    at.SetLocalEulerAngles({0, 0, 90});
    game.Step(1);
    EXPECT_NEAR(area->bounds().height, 2.0f * 1.1f * 1.9f, 1e-4f) << "turned a quarter: its length stands up";
    at.SetLocalEulerAngles({0, 0, 0});
    at.SetLocalPosition({1, 0, 0});
    game.Step(1);
    EXPECT_NEAR(area->bounds().Center().x, 3.0f + 1.9f, 1e-5f);
    at.SetLocalPosition({0, 0, 0});
    at.SetLocalScale({1, 1, 1});
    walker->transform().SetLocalScale({1, 1, 1});
    game.Step(1);
    EXPECT_NEAR(area->bounds().width, 1.1f, 1e-5f);
    EXPECT_NEAR(area->bounds().Center().x, 3.0f, 1e-5f);
}

}  // namespace
}  // namespace ms
