/*
 * Pins down how angles and vectors map to the eight directions and back, and how degrees are
 * wrapped. Most tests walk a table of inputs and expected results, with the failing input or a
 * label added to the message. Vectors are probed close to the sector borders, while exact borders
 * are tested on plain angles, where no sine or cosine can round them across. The last two tests
 * cover the wrapping, and the angle and unit vector helpers, without the directions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Direction.h"

namespace ms {
namespace {

using D = Direction8;

// Each sector is 45 degrees wide around its centre, so the borders lie at 22.5, 67.5 and so on.
// The stick row (0.7, 0.3) has an angle of about 23.2 degrees, just past the first border, and so
// counts as up-right.
TEST(Direction8, AVectorTakesTheDirectionOfItsNearestSector) {
    struct Row {
        const char* what;
        Vec2 v;
        D expected;
    };
    // Rounding in cos and sin could put a vector at exactly 22.5 degrees on either side of the
    // border, so the rows stay 0.01 degrees away from it.
    auto at = [](float degrees) { return Vec2{std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; };
    // The row with 1e-30 guards the test for zero: its square underflows to 0 in a float, so a
    // check on the squared length would take it for no direction and answer Down.
    const Row rows[] = {
        // The sector centres, of any length.
        {"right", {1, 0}, D::Right},
        {"up-right", {3, 3}, D::UpRight},
        {"up", {0, 0.2f}, D::Up},
        {"up-left", {-1, 1}, D::UpLeft},
        {"left", {-5, 0}, D::Left},
        {"left, from below the axis", {-1, -0.0f}, D::Left},
        {"down-left", {-1, -1}, D::DownLeft},
        {"down", {0, -1}, D::Down},
        {"down-right", {0.5f, -0.5f}, D::DownRight},
        // Either side of the borders, 22.5 degrees from each centre.
        {"22.49 degrees", at(22.49f), D::Right},
        {"22.51 degrees", at(22.51f), D::UpRight},
        {"67.49 degrees", at(67.49f), D::UpRight},
        {"67.51 degrees", at(67.51f), D::Up},
        {"157.49 degrees", at(157.49f), D::UpLeft},
        {"157.51 degrees", at(157.51f), D::Left},
        {"-157.51 degrees", at(-157.51f), D::Left},
        {"-157.49 degrees", at(-157.49f), D::DownLeft},
        {"-22.51 degrees", at(-22.51f), D::DownRight},
        {"-22.49 degrees", at(-22.49f), D::Right},
        {"a stick 23 degrees up is a diagonal here", {0.7f, 0.3f}, D::UpRight},
        // No direction at all: facing the viewer.
        {"zero", {0, 0}, D::Down},
        {"negative zero", {-0.0f, -0.0f}, D::Down},
        {"NaN", {std::numeric_limits<float>::quiet_NaN(), 1}, D::Down},
        {"a tiny push still points", {1e-30f, 0}, D::Right},
    };
    for (const Row& row : rows) EXPECT_EQ(DirectionOf(row.v), row.expected) << row.what;
}

// A sector includes its clockwise border and excludes the other: Right runs from -22.5 up to but
// not including 22.5.
TEST(Direction8, AnAngleOnABorderBelongsToTheDirectionCounterClockwiseOfIt) {
    struct Row {
        float degrees;
        D expected;
    };
    // Multiples of 22.5 are exact in a float, so these rows hit the borders themselves. The row
    // with -1e-7 catches a wrap by adding 360: the sum rounds to 360 exactly, which must still
    // come out as Right and not as a ninth sector.
    const Row rows[] = {
        {22.5f, D::UpRight},
        {67.5f, D::Up},
        {112.5f, D::UpLeft},
        {157.5f, D::Left},
        {202.5f, D::DownLeft},
        {-157.5f, D::DownLeft},
        {247.5f, D::Down},
        {292.5f, D::DownRight},
        {337.5f, D::Right},
        {-22.5f, D::Right},
        {0.0f, D::Right},
        {360.0f, D::Right},
        {-1e-7f, D::Right},
        {180.0f, D::Left},
        {-180.0f, D::Left},
        {720.0f + 90.0f, D::Up},
        {-270.0f, D::Up},
        {std::numeric_limits<float>::infinity(), D::Down},
        {std::numeric_limits<float>::quiet_NaN(), D::Down},
    };
    for (const Row& row : rows) EXPECT_EQ(DirectionOfAngle(row.degrees), row.expected) << row.degrees;
}

TEST(Direction8, EachDirectionHasAUnitVectorWithExactAxesAndItsAngle) {
    const float h = std::sqrt(0.5f);
    const struct {
        D d;
        Vec2 v;
        float degrees;
    } rows[] = {
        {D::Right, {1, 0}, 0},   {D::UpRight, {h, h}, 45},      {D::Up, {0, 1}, 90},     {D::UpLeft, {-h, h}, 135},
        {D::Left, {-1, 0}, 180}, {D::DownLeft, {-h, -h}, -135}, {D::Down, {0, -1}, -90}, {D::DownRight, {h, -h}, -45},
    };
    for (const auto& row : rows) {
        const Vec2 v = DirectionVector(row.d);
        EXPECT_NEAR(v.x, row.v.x, 1e-6f) << static_cast<int>(row.d);
        EXPECT_NEAR(v.y, row.v.y, 1e-6f) << static_cast<int>(row.d);
        // On the axes exactly zero: a vertical push must not turn anyone.
        EXPECT_EQ(v.x == 0.0f, row.v.x == 0.0f) << static_cast<int>(row.d);
        // Comparing the two zero checks leaves the diagonals their tolerance of 1e-6, yet a cosine
        // of 90 degrees that came out as -4e-8 would fail here.
        EXPECT_EQ(v.y == 0.0f, row.v.y == 0.0f) << static_cast<int>(row.d);
        // Compared exactly, so Left is 180 and never -180, and the lower directions have negative
        // angles.
        EXPECT_EQ(DirectionAngle(row.d), row.degrees);
        EXPECT_EQ(DirectionOf(v), row.d) << "round trip";
        EXPECT_EQ(DirectionOfAngle(row.degrees), row.d);
    }
}

// The result lies above -180 and up to 180 inclusive, which is why -180 and 540 both give 180. For
// 1e6, 2777 whole turns take away 999720 and leave 280, which wraps to -80.
TEST(Angles, WrapIntoTheHalfOpenTurnAroundZero) {
    struct Row {
        float in, out;
    };
    const Row rows[] = {
        {0, 0},    {179.5f, 179.5f}, {180, 180},  {-180, 180}, {180.5f, -179.5f}, {-180.5f, 179.5f},       {360, 0},
        {-360, 0}, {540, 180},       {-540, 180}, {725, 5},    {-725, -5},        {1e6f, 280.0f - 360.0f},
    };
    for (const Row& row : rows) EXPECT_FLOAT_EQ(WrapDegrees(row.in), row.out) << row.in;
    // Far-off and broken angles end, and say they are broken.
    EXPECT_TRUE(std::isnan(WrapDegrees(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(WrapDegrees(std::numeric_limits<float>::quiet_NaN())));
    // Near 3e38 neighbouring floats are much further apart than 360, so a loop that subtracts one
    // turn at a time would never get anywhere.
    EXPECT_TRUE(std::isfinite(WrapDegrees(3e38f)));
}

TEST(Angles, AngleAndUnitVectorAreInverses) {
    for (float degrees : {-179.0f, -135.0f, -90.0f, -30.0f, 0.0f, 10.0f, 45.0f, 90.0f, 170.0f, 180.0f}) {
        const Vec2 v = FromDegrees(degrees);
        EXPECT_NEAR(v.Length(), 1.0f, 1e-6f) << degrees;
        // The difference is wrapped as well, because 180 may come back as -180: those are the same
        // angle, and -360 wraps to 0.
        EXPECT_NEAR(WrapDegrees(AngleDegrees(v) - degrees), 0.0f, 1e-4f) << degrees;
        EXPECT_NEAR(AngleDegrees(v * 7.0f), AngleDegrees(v), 1e-5f) << "length does not matter";
    }
    // The zero vector has angle 0, which as a direction would be Right. DirectionOf expects Down
    // for it, so it has to catch zero before it goes by the angle.
    EXPECT_EQ(AngleDegrees({0, 0}), 0.0f);
}

}  // namespace
}  // namespace ms
