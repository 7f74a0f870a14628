// The ships' life as the match shows it: a row of pips drawn in the world above each ship.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "match/MotherShip.h"
#include "match/ShipLifeDisplay.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/Harness.h"

namespace ms::match {
namespace {

/// How many filled and hollow pips a row holds (each pip is one three-byte character).
std::pair<size_t, size_t> Count(const std::string& pips) {
    size_t filled = 0, hollow = 0;
    for (size_t at = 0; (at = pips.find("\u25A0", at)) != std::string::npos; at += 3) ++filled;
    for (size_t at = 0; (at = pips.find("\u25A1", at)) != std::string::npos; at += 3) ++hollow;
    return {filled, hollow};
}

TEST(ShipLifeDisplay, PipsShowLifeOutOfMaxLifeAndStayBoundedForAbsurdValues) {
    struct Case {
        int life, maxLife;
        size_t filled, hollow;
    };
    const Case cases[] = {
        {3, 5, 3, 2},
        {0, 5, 0, 5},
        {-4, 5, 0, 5},
        {9, 5, 5, 0},
        {3, 0, 0, 0},
        {3, -7, 0, 0},
        // A maxLife that wrapped to the largest int built a string of 2^31 squares every frame.
        {INT_MAX, INT_MAX, ShipLifeDisplay::kMostPips, 0},
        {1, INT_MAX, 1, ShipLifeDisplay::kMostPips - 1},
        {INT_MIN, INT_MAX, 0, ShipLifeDisplay::kMostPips},
        {50, 100, ShipLifeDisplay::kMostPips / 2, ShipLifeDisplay::kMostPips / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.life) + " of " + std::to_string(c.maxLife));
        const std::string pips = ShipLifeDisplay::Pips(c.life, c.maxLife);
        EXPECT_EQ(Count(pips), std::make_pair(c.filled, c.hollow));
        EXPECT_EQ(pips.size(), 3 * (c.filled + c.hollow));
    }
}

TEST(ShipLifeDisplay, EachShipsLifeIsDrawnAboveItInTheMatch) {
    test::TestEngine t;
    std::string error;
    ASSERT_TRUE(t.engine().LoadSceneNow("SampleScene", &error)) << error;
    ASSERT_TRUE(t.engine().Get<RenderSystem>().EnableDrawing());
    t.StepSeconds(0.5f);
    for (const char* ship : {"Level/ShipLeft", "Level/ShipRight"}) {
        SCOPED_TRACE(ship);
        Entity& life = t.Find(std::string(ship) + "/Life");
        const MotherShip& mothership = *t.Find(ship).GetComponent<MotherShip>();
        EXPECT_EQ(life.GetComponent<TextLabel>()->text, ShipLifeDisplay::Pips(mothership.life, mothership.life));
        MeshFilter* filter = life.GetComponent<MeshFilter>();
        ASSERT_NE(filter, nullptr) << "a world label draws into its mesh";
        EXPECT_EQ(filter->mesh().vertices.size(), 4u);
        Vec3 lo, hi, shipLo, shipHi;
        ASSERT_TRUE(life.GetComponent<MeshRenderer>()->WorldBounds(lo, hi));
        ASSERT_TRUE(t.Find(ship).GetComponent<SpriteRenderer>()->WorldBounds(shipLo, shipHi));
        EXPECT_GT(lo.y, shipHi.y - 0.5f) << "above the ship";
        EXPECT_GT(hi.x - lo.x, 1.0f) << "wide enough to read";
        // The hull is a place to stand: a marine up there must not stand in the label.
        const Entity& hullEntity = t.Find(ship);
        const BoxCollider2D& hull = *hullEntity.GetComponent<BoxCollider2D>();
        const float hullTop = hullEntity.transform().position().y + hull.offset().y + hull.size().y / 2;
        const BoxCollider2D& marine = *t.Find("Marine").GetComponent<BoxCollider2D>();
        EXPECT_GT(lo.y, hullTop + marine.offset().y + marine.size().y / 2 + 0.1f)
            << "clear of a marine standing on the hull";
    }
    // The camera starts by the left ship: its label is seen.
    EXPECT_TRUE(t.Find("Level/ShipLeft/Life").GetComponent<MeshRenderer>()->IsVisible());
}

}  // namespace
}  // namespace ms::match
