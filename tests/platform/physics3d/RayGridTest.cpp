#include "platform/physics3d/RayGrid.h"

#include <gtest/gtest.h>

#include <random>

namespace ms {
namespace {

// The nearest-first walk must find exactly the hit a test of every item finds, also with a huge item
// kept out of the grid and rays that start outside it.
TEST(RayGrid, FindsTheSameNearestSphereAsTestingEverySphere) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(-50.0f, 50.0f), radius(0.2f, 3.0f), unit(-1.0f, 1.0f);
    struct Sphere {
        Vec3 c;
        float r;
    };
    std::vector<Sphere> spheres;
    std::vector<RayGrid::Item> items;
    for (uint32_t i = 0; i < 400; ++i) {
        Sphere s{{place(random), place(random) * 0.3f, place(random)}, radius(random)};
        if (i == 7) s.r = 300.0f;  // a floor-sized one
        spheres.push_back(s);
        items.push_back({i, s.c - Vec3{s.r, s.r, s.r}, s.c + Vec3{s.r, s.r, s.r}});
    }
    RayGrid grid;
    grid.Build(items);
    spheres[7].c = {0, -400, 0};  // and out of the way of most rays, though still in their tests
    auto hitSphere = [&](uint32_t id, Vec3 o, Vec3 d) -> float {
        Vec3 m = o - spheres[id].c;
        float b = Dot(m, d), c = Dot(m, m) - spheres[id].r * spheres[id].r;
        float disc = b * b - c;
        if (c <= 0.0f || b > 0.0f || disc < 0.0f) return -1.0f;
        return -b - std::sqrt(disc);
    };
    int hits = 0;
    for (int r = 0; r < 2000; ++r) {
        Vec3 o{place(random) * 1.5f, place(random) * 0.5f, place(random) * 1.5f};
        Vec3 d = Vec3{unit(random), unit(random), unit(random)}.Normalized();
        if (d == Vec3{}) continue;
        float want = -1.0f;
        for (uint32_t i = 0; i < spheres.size(); ++i) {
            float t = hitSphere(i, o, d);
            if (t >= 0.0f && t <= 200.0f && (want < 0.0f || t < want)) want = t;
        }
        uint32_t id = 0;
        float got = grid.Walk(
            o, d, 200.0f, [&](uint32_t i, float) { return hitSphere(i, o, d); }, id);
        ASSERT_EQ(got >= 0.0f, want >= 0.0f) << r;
        if (want >= 0.0f) {
            EXPECT_NEAR(got, want, 1e-4f) << r;
            ++hits;
        }
    }
    EXPECT_GT(hits, 200) << "enough rays hit something to mean anything";
}

TEST(RayGrid, AnEmptyGridFindsNothing) {
    RayGrid grid;
    grid.Build({});
    uint32_t id = 0;
    EXPECT_LT(grid.Walk(
                  {0, 0, 0}, {1, 0, 0}, 100.0f, [](uint32_t, float) { return 1.0f; }, id),
              0.0f);
}

}  // namespace
}  // namespace ms
