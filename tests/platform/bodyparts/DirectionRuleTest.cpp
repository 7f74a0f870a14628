/*
 * Checks the rule that maps a vector to one of eight directions. A table covers sector centres,
 * both sides of each border and degenerate input; a second test then sends each direction through
 * its vector and its name and expects it back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/bodyparts/DirectionRule.h"

namespace ms::bodyparts {
namespace {

// Angles run counterclockwise from +x. The work is done in double and narrowed last, so a
// hundredth of a degree beside a border survives in the float.
Vec3 AtAngle(double degrees, double length = 1.0) {
    double r = degrees * 3.14159265358979323846 / 180.0;
    return {static_cast<float>(std::cos(r) * length), static_cast<float>(std::sin(r) * length), 0.0f};
}

TEST(DirectionRule, EachVectorFallsInTheNearestSectorAndZeroFacesDown) {
    struct Case {
        Vec3 vector;
        Direction expected;
    };
    // Eight sectors of 45 degrees are centred on the axes and diagonals, so borders lie 22.5
    // degrees from each centre: 22.49 is still Right and 22.51 is UpRight.
    const Case cases[] = {
        // The sector centres, at several lengths.
        {{1, 0, 0}, Direction::Right},
        {{3, 3, 0}, Direction::UpRight},
        {{0, 0.01f, 0}, Direction::Up},
        {{-2, 2, 0}, Direction::UpLeft},
        {{-50, 0, 0}, Direction::Left},
        {{-1, -1, 0}, Direction::DownLeft},
        {{0, -1, 0}, Direction::Down},
        {{1, -1, 0}, Direction::DownRight},
        // Just either side of every border between sectors.
        {AtAngle(22.49), Direction::Right},
        {AtAngle(22.51), Direction::UpRight},
        {AtAngle(67.49), Direction::UpRight},
        {AtAngle(67.51), Direction::Up},
        {AtAngle(112.49), Direction::Up},
        {AtAngle(112.51), Direction::UpLeft},
        {AtAngle(157.49), Direction::UpLeft},
        {AtAngle(157.51), Direction::Left},
        {AtAngle(-157.51), Direction::Left},
        {AtAngle(-157.49), Direction::DownLeft},
        {AtAngle(-112.51), Direction::DownLeft},
        {AtAngle(-112.49), Direction::Down},
        {AtAngle(-67.51), Direction::Down},
        {AtAngle(-67.49), Direction::DownRight},
        {AtAngle(-22.51), Direction::DownRight},
        {AtAngle(-22.49), Direction::Right},
        // The far side of the +x axis, where the angle wraps.
        {AtAngle(359.9), Direction::Right},
        {{1, -1e-6f, 0}, Direction::Right},
        // z is ignored; zero and broken vectors face the viewer.
        {{0, 0, 5}, Direction::Down},
        {{0, 0, 0}, Direction::Down},
        {{-0.0f, 0.0f, 0}, Direction::Down},
        {{std::nanf(""), 1, 0}, Direction::Down},
        {{INFINITY, 0, 0}, Direction::Down},
        // Tiny vectors still have a direction.
        {{1e-30f, 1e-30f, 0}, Direction::UpRight},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DirectionOf(c.vector), c.expected)
            << "(" << c.vector.x << ", " << c.vector.y << ") gave " << DirectionName(DirectionOf(c.vector));
}

TEST(DirectionRule, ASectorCentreComesBackAsItsDirection) {
    // The cast relies on the enum values running from 0 to kDirectionCount - 1 without gaps.
    for (int d = 0; d < kDirectionCount; ++d) {
        auto dir = static_cast<Direction>(d);
        EXPECT_EQ(DirectionOf(DirectionVector(dir)), dir) << DirectionName(dir);
        // Two directions sharing a name would fail here, since a name can lead back to only one of
        // them.
        EXPECT_EQ(DirectionFromName(DirectionName(dir)), dir);
    }
    // An unknown name gives a result that tests false, not some default direction.
    EXPECT_FALSE(DirectionFromName("Sideways"));
}

}  // namespace
}  // namespace ms::bodyparts
