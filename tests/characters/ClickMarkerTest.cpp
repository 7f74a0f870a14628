/*
 * Clicks are scripted as mouse input on a small scene of one camera, one walker and a marker with
 * a ring sprite, and the ring's alpha, scale and position are read back after a known number of
 * frames. The marker does its work during the steps, so each click needs at least one step before
 * anything is checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "characters/ClickMarker.h"
#include "platform/core/Format.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/Harness.h"

namespace ms::characters {
namespace {

struct MarkerScene : ::testing::Test {
    test::TestEngine t{test::AtFrameTime(1.0f / 50.0f)};
    ClickMarker* marker = nullptr;
    SpriteRenderer* ring = nullptr;
    Entity* walker = nullptr;

    MarkerScene() {
        t.Build(R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                    "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 90}]})");
        walker = &t.Build(R"({"name": "Walker", "position": [-50, 0, 0]})");
        Entity& e = t.Build(R"({"name": "Marker", "components": [{"type": "ClickMarker", "walkers": ["Walker"],
                "sprites": ["Marker/Ring#SpriteRenderer"], "pulseTime": 0.2, "pulseScale": 2, "fadeTime": 0.4}],
            "children": [{"name": "Ring", "components": [{"type": "SpriteRenderer"}]}]})");
        marker = e.GetComponent<ClickMarker>();
        ring = t.Find("Marker/Ring").GetComponent<SpriteRenderer>();
    }
    /// A left click at world (x, y): 4 pixels per unit around the screen's centre.
    void ClickAt(float x, float y) {
        // Screen y grows downwards, so y is subtracted: world (30, -20) becomes pixel (760, 440).
        t.PlayScript("0 mouse move " + FormatFloat(640 + 4 * x) + " " + FormatFloat(360 - 4 * y) +
                     "\n0 mouse down 0\n1 mouse up 0\n");
    }
    float Scale() const { return marker->transform().localScale().x; }
};

TEST_F(MarkerScene, ShowsNothingUntilAClickThenJumpsThereAndPulsesDownToItsSize) {
    t.Step(3);
    EXPECT_EQ(ring->color.a, 0.0f);
    EXPECT_FALSE(marker->IsShown());
    ClickAt(30, -20);
    t.Step(1);
    EXPECT_TRUE(marker->IsShown());
    EXPECT_EQ(marker->clicks(), 1);
    EXPECT_NEAR(marker->transform().position().x, 30.0f, 1e-3f);
    EXPECT_NEAR(marker->transform().position().y, -20.0f, 1e-3f);
    EXPECT_EQ(marker->transform().position().z, 0.0f);
    EXPECT_EQ(ring->color.a, 1.0f);
    // One frame is 0.02 s, a tenth of the 0.2 s pulse, so the scale has barely left its start of
    // 2.
    EXPECT_GT(Scale(), 1.5f);
    t.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(ring->color.a, 1.0f) << "no walker has arrived";
}

TEST_F(MarkerScene, FadesOutOnceEveryWalkerStandsAtTheMarkAndComesBackOnTheNextClick) {
    ClickAt(10, 10);
    t.StepSeconds(0.5f);
    // The offset (0.5, 0.8) is about 0.94 units long.
    walker->transform().SetPosition({10.5f, 10.8f, 0});  // within the 1.5 units of the mark
    // 0.2 s is half of the 0.4 s fade; the further 0.3 s below takes it past the end.
    t.StepSeconds(0.2f);
    EXPECT_GT(ring->color.a, 0.0f);
    EXPECT_LT(ring->color.a, 1.0f);
    t.StepSeconds(0.3f);
    EXPECT_EQ(ring->color.a, 0.0f);
    EXPECT_FALSE(marker->IsShown());
    ClickAt(-40, 0);
    t.Step(1);
    EXPECT_EQ(ring->color.a, 1.0f);
    EXPECT_EQ(marker->clicks(), 2);
}

}  // namespace
}  // namespace ms::characters
