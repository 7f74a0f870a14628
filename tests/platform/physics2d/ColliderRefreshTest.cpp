// What the step's sync must still see although it skips work for colliders and bodies that did not really
// change: a static collider follows any change of its transform chain, a remembered shape is never used
// after the shape or the body changed, a body turned by code takes every new angle, a collider whose world
// handle went away is put back, and a behaviour added during an overlap hears the rest of it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/physics2d/Body2D.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "tests/platform/physics2d/PhysicsOnly.h"
#include "tests/support/EngineHarness.h"

namespace ms {
namespace {

using test::PhysicsOnly;

struct ColliderRefresh : ::testing::Test {
    test::EngineHarness game{PhysicsOnly()};
    Physics2D& physics() { return game.engine().Get<Physics2D>(); }
};

void ExpectBounds(const Collider2D& c, Vec2 center, Vec2 size, const std::string& what) {
    const Rect r = c.bounds();
    EXPECT_NEAR(r.Center().x, center.x, 1e-4f) << what;
    EXPECT_NEAR(r.Center().y, center.y, 1e-4f) << what;
    EXPECT_NEAR(r.width, size.x, 1e-4f) << what;
    EXPECT_NEAR(r.height, size.y, 1e-4f) << what;
}

// A static 2 x 1 box on a child, changed in every way its chain can change, each after steps in which
// nothing changed (so the quiet steps' skips are in place when the change comes).
TEST_F(ColliderRefresh, AStaticColliderFollowsEveryChangeOfItsChain) {
    Entity& parent = game.Build(R"({"name": "Parent", "position": [10, 0, 0]})");
    Entity& other = game.Build(R"({"name": "Other", "position": [-20, 5, 0], "scale": [3, 1, 1]})");
    Entity& box = game.Build(R"({"name": "Box", "position": [1, 0, 0],
        "components": [{"type": "BoxCollider2D", "size": [2, 1]}]})");
    box.transform().SetParent(&parent.transform(), false);
    Transform& p = parent.transform();
    Transform& t = box.transform();
    struct Case {
        const char* what;
        std::function<void()> change;
        Vec2 center;
        Vec2 size;
    };
    const std::vector<Case> cases = {
        {"under its parent", [] {}, {11, 0}, {2, 1}},
        {"the parent moves",
         [&] {
             p.SetPosition({12, 1, 0});
         },
         {13, 1},
         {2, 1}},
        {"the parent turns a quarter",
         [&] {
             p.SetLocalEulerAngles({0, 0, 90});
         },
         {12, 2},
         {1, 2}},
        {"the parent turns back",
         [&] {
             p.SetLocalEulerAngles({0, 0, 0});
         },
         {13, 1},
         {2, 1}},
        {"the parent scales",
         [&] {
             p.SetLocalScale({2, 1, 1});
         },
         {14, 1},
         {4, 1}},
        {"the box moves in its parent",
         [&] {
             t.SetLocalPosition({2, 0, 0});
         },
         {16, 1},
         {4, 1}},
        {"moved to another parent, keeping its local place",
         [&] { t.SetParent(&other.transform(), false); },
         {-14, 5},
         {6, 1}},
        {"moved back, keeping its world place", [&] { t.SetParent(&p, true); }, {-14, 5}, {6, 1}},
        {"the new parent moves it",
         [&] {
             p.SetPosition({0, 0, 0});
         },
         {-26, 4},
         {6, 1}},
        {"made a root, keeping its world place", [&] { t.SetParent(nullptr, true); }, {-26, 4}, {6, 1}},
        {"its old parent moves without it",
         [&] {
             p.SetPosition({50, 50, 0});
         },
         {-26, 4},
         {6, 1}},
    };
    for (const Case& c : cases) {
        game.Step(3);
        c.change();
        game.Step(1);
        ExpectBounds(*box.GetComponent<Collider2D>(), c.center, c.size, c.what);
        EXPECT_EQ(physics().OverlapPoint(c.center), box.GetComponent<Collider2D>()) << c.what;
    }
}

// A walker turned back and forth: its two shapes are remembered, but a new size, a lost body and a new
// body each make a shape the world has not seen.
TEST_F(ColliderRefresh, RememberedTurnsForgetANewSizeAndANewBody) {
    Entity& walker = game.Build(R"({"name": "Walker", "position": [3, 0, 0], "components": [
        {"type": "Body2D", "gravityScale": 0, "fixedRotation": true},
        {"type": "BoxCollider2D", "size": [1, 0.5], "offset": [0.5, 0]}]})");
    auto* box = walker.GetComponent<BoxCollider2D>();
    auto face = [&](bool right) { walker.transform().SetLocalEulerAngles({0, right ? 0.0f : -180.0f, 0}); };
    auto check = [&](bool right, float width, const std::string& what) {
        face(right);
        walker.transform().Translate({0.01f, 0, 0});  // moved by code as well, as walkers are
        game.Step(1);
        const float x = walker.transform().position().x;
        ExpectBounds(*box, {right ? x + 0.5f : x - 0.5f, 0}, {width, 0.5f}, what + (right ? " right" : " left"));
    };
    for (int i = 0; i < 3; ++i) {
        check(true, 1.0f, "turning");
        check(false, 1.0f, "turning");
    }
    box->SetSize({1, 0.5f});  // the same size: nothing to rebuild, but it must still be right
    check(true, 1.0f, "same size");
    box->SetSize({1.5f, 0.5f});
    check(true, 1.5f, "new size");
    check(false, 1.5f, "new size");
    check(true, 1.5f, "new size");

    walker.GetComponent<Body2D>()->Destroy();
    game.Step(1);
    ASSERT_EQ(box->attachedBody(), nullptr);
    check(false, 1.5f, "static");
    check(true, 1.5f, "static");
    Body2D& again = walker.AddComponent<Body2D>();
    again.SetGravityScale(0);
    game.Step(1);
    ASSERT_EQ(box->attachedBody(), &again);
    check(false, 1.5f, "a new body");
    check(true, 1.5f, "a new body");
}

// A body turned and moved by code every step between two angles takes each angle, not the one before.
TEST_F(ColliderRefresh, ABodyTurnedByCodeTakesEveryAngle) {
    Entity& e = game.Build(R"({"name": "Spinner", "components": [
        {"type": "Body2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [2, 0.2]}]})");
    auto* body = e.GetComponent<Body2D>();
    for (float angle : {30.0f, 30.0f, 60.0f, 30.0f, 60.0f, 60.0f, 0.0f, 30.0f}) {
        e.transform().SetLocalEulerAngles({0, 0, angle});
        e.transform().Translate({0.1f, 0, 0});
        body->SetVelocity({0, 0});
        game.Step(1);
        EXPECT_NEAR(body->rotation(), angle, 1e-3f);
        EXPECT_NEAR(body->position().x, e.transform().position().x, 1e-5f);
        EXPECT_NEAR(e.GetComponent<Collider2D>()->bounds().height,
                    2.0f * std::sin(angle * kDegToRad) + 0.2f * std::cos(angle * kDegToRad), 1e-3f);
    }
}

// The world's collider behind a moving component destroyed directly: the next step puts it back, although
// the component last found its handle valid.
TEST_F(ColliderRefresh, AColliderWhoseWorldHandleWentAwayIsPutBack) {
    Entity& walker = game.Build(R"({"name": "Walker", "components": [
        {"type": "Body2D", "gravityScale": 0}, {"type": "BoxCollider2D"}]})");
    auto* box = walker.GetComponent<Collider2D>();
    for (int i = 0; i < 3; ++i) {
        walker.transform().Translate({0.1f, 0, 0});
        game.Step(1);
    }
    const ColliderId old = box->id();
    physics().world().DestroyCollider(old);
    walker.transform().Translate({0.1f, 0, 0});
    game.Step(1);
    EXPECT_FALSE(physics().world().IsValid(old));
    EXPECT_TRUE(physics().world().IsValid(box->id()));
    EXPECT_EQ(physics().OverlapPoint(walker.transform().position().xy()), box);
}

struct TriggerLog : Behaviour {
    std::vector<std::string> lines;
    void OnTriggerEnter(Collider2D& other) override { lines.push_back("Enter " + other.entity().name); }
    void OnTriggerStay(Collider2D& other) override { lines.push_back("Stay " + other.entity().name); }
    void OnTriggerExit(Collider2D& other) override { lines.push_back("Exit " + other.entity().name); }
};

// Behaviours added while an overlap goes on hear its stays from the next step and its exit, on the
// area's own entity and on the body's entity above it; a behaviour that only listens to collisions is
// left alone and does not stop the others.
TEST_F(ColliderRefresh, ABehaviourAddedDuringAnOverlapHearsTheRestOfIt) {
    Entity& enemy = game.Build(R"({"name": "Enemy", "components": [
            {"type": "Body2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [0.2, 0.2]}],
        "children": [{"name": "Area", "components": [{"type": "BoxCollider2D", "size": [3, 1], "isTrigger": true}]}]})");
    Entity& marine = game.Build(R"({"name": "Marine", "position": [-1, 0.4, 0], "components": [
        {"type": "Body2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]})");
    game.Step(5);
    struct Solid : Behaviour {};
    enemy.AddComponent<Solid>();
    TriggerLog& enemyLog = enemy.AddComponent<TriggerLog>();
    TriggerLog& areaLog = game.Find("Enemy/Area").AddComponent<TriggerLog>();
    TriggerLog& marineLog = marine.AddComponent<TriggerLog>();
    game.Step(3);
    for (TriggerLog* log : {&enemyLog, &areaLog, &marineLog}) {
        EXPECT_EQ(log->lines.size(), 3u);
        for (const std::string& l : log->lines) EXPECT_EQ(l.rfind("Stay ", 0), 0u) << l;
    }
    EXPECT_EQ(enemyLog.lines.front(), "Stay Marine");
    EXPECT_EQ(marineLog.lines.front(), "Stay Area");
    marine.transform().SetPosition({-10, 0.4f, 0});
    game.Step(1);
    for (TriggerLog* log : {&enemyLog, &areaLog, &marineLog}) {
        ASSERT_EQ(log->lines.size(), 4u);
        EXPECT_EQ(log->lines.back().rfind("Exit ", 0), 0u) << log->lines.back();
    }
}

}  // namespace
}  // namespace ms
