#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "match/ShipLifeDisplay.h"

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

}  // namespace
}  // namespace ms::match
