// Many trigger areas overlapping at once, as in a crowd of walkers: every overlap that ends is found among
// all the others (exit once, no stay after it), while others begin, go on and end in the same steps.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/physics2d/PhysicsWorld.h"

namespace ms {
namespace {

using Pair = std::pair<std::uint32_t, std::uint32_t>;

Pair Key(const ContactEvent& e) { return std::minmax(e.a.index, e.b.index); }

TEST(TriggerPairs, HundredsOfOverlapsEachEndOnceAndStayUntilThen) {
    PhysicsWorld world({0.0f, 0.0f});
    // A row of 150 static areas; a row of 150 bodies slides along it, one area width per 10 steps, so
    // that every body leaves one area and enters the next again and again.
    for (int i = 0; i < 150; ++i) {
        BodyId area = world.CreateBody({.type = BodyType::Static, .position = {2.0f * static_cast<float>(i), 0}});
        world.CreateCollider(area, {.shape = BoxShape{.size = {1.0f, 1.0f}}, .isTrigger = true});
    }
    for (int i = 0; i < 150; ++i) {
        BodyId body = world.CreateBody({.position = {2.0f * static_cast<float>(i), 0}, .velocity = {10.0f, 0}});
        world.CreateCollider(body, {.shape = CircleShape{.radius = 0.2f}});
    }
    std::set<Pair> inside;
    int exits = 0, enters = 0, stays = 0;
    for (int step = 0; step < 60; ++step) {
        world.Step(0.02f);
        std::set<Pair> stayed;
        world.DispatchEvents([&](const ContactEvent& e) {
            const Pair key = Key(e);
            switch (e.kind) {
                case ContactEventKind::TriggerEnter:
                    EXPECT_TRUE(inside.insert(key).second) << "entered twice, step " << step;
                    ++enters;
                    break;
                case ContactEventKind::TriggerExit:
                    EXPECT_EQ(inside.erase(key), 1u) << "left without entering, step " << step;
                    ++exits;
                    break;
                case ContactEventKind::TriggerStay:
                    EXPECT_TRUE(inside.count(key)) << "stays after it left, step " << step;
                    EXPECT_TRUE(stayed.insert(key).second) << "two stays in one step";
                    ++stays;
                    break;
                default: ADD_FAILURE() << "no solid contacts here";
            }
        });
    }
    EXPECT_GT(exits, 500) << "every body leaves about six areas";
    EXPECT_GT(enters, exits);
    EXPECT_GT(stays, 2000);
}

}  // namespace
}  // namespace ms
