/*
 * Checks the kit's angle, rotation, random-direction and hex-colour helpers against worked values,
 * then the mapping from mouse pixels to points on the plane z = 0. The math tests call plain
 * functions and need no engine. The mouse tests build a TestEngine, add a camera through
 * AddCamera, set a mouse position and read the world point back. Angles are in degrees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/core/Random.h"
#include "platform/kit/HexColor.h"
#include "platform/kit/KitMath.h"
#include "platform/kit/MouseWorld.h"
#include "platform/render/Camera.h"
#include "tests/support/Harness.h"

namespace ms::test {
namespace {

using namespace ms::kit;

TEST(KitMath, AngleOfVectorIsCounterClockwiseFromPlusXInZeroTo360) {
    struct Row {
        Vec3 v;
        float degrees;
    };
    // The z part plays no role, so {3, 0, 7} gives 0, and the zero vector gives 0 as well. The
    // last row sits just under +x: atan(0.001) is about 0.0573 degrees, and 360 - 0.0573 =
    // 359.9427.
    const Row rows[] = {
        {{1, 0, 0}, 0},
        {{0, 1, 0}, 90},
        {{-1, 0, 0}, 180},
        {{0, -1, 0}, 270},
        {{1, 1, 0}, 45},
        {{-1, 1, 0}, 135},
        {{-1, -1, 0}, 225},
        {{1, -1, 0}, 315},
        {{3, 0, 7}, 0},
        {{0, 0, 0}, 0},
        {{1, -0.001f, 0}, 359.94270f},
    };
    for (const Row& r : rows) EXPECT_NEAR(AngleOfVector(r.v), r.degrees, 1e-3f) << r.v.x << ", " << r.v.y;
    // So close below 360 that the float sum rounds to 360: the range stays half-open.
    for (float y : {-1e-7f, -1e-9f, -1e-30f}) {
        float a = AngleOfVector({1, y, 0});
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
}

TEST(KitMath, WholeDegreeAngleRoundsAndWrapsAt360) {
    struct Row {
        float from;
        int whole;
    };
    // Rounding comes before the wrap: 359.6 rounds to 360 and becomes 0, and -0.4, the same
    // direction as 359.6, ends there too.
    const Row rows[] = {{0, 0}, {45, 45}, {10.4f, 10}, {10.6f, 11}, {359.4f, 359}, {359.6f, 0}, {-0.4f, 0}, {180, 180}};
    for (const Row& r : rows) EXPECT_EQ(WholeDegreeAngleOfVector(VectorFromAngle(r.from)), r.whole) << r.from;
    EXPECT_EQ(WholeDegreeAngleOfVector({0, 0, 0}), 0);
}

TEST(KitMath, VectorFromAngleIsAUnitVectorInThePlane) {
    const Vec3 up = VectorFromAngle(90);
    EXPECT_NEAR(up.x, 0, 1e-6f);
    EXPECT_NEAR(up.y, 1, 1e-6f);
    EXPECT_EQ(up.z, 0);
    const Vec3 a = VectorFromAngle(225.0f), b = VectorFromAngle(225);
    EXPECT_EQ(a, b);
    EXPECT_NEAR(a.x, -std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(AngleOfVector(VectorFromAngle(-30)), 330, 1e-3f);
}

TEST(KitMath, PositiveRotationsTurnCounterClockwiseAndKeepZ) {
    const Vec3 left = RotateAboutZ({1, 0, 2}, 90);
    EXPECT_NEAR(left.x, 0, 1e-6f);
    EXPECT_NEAR(left.y, 1, 1e-6f);
    EXPECT_EQ(left.z, 2);
    const Vec3 right = RotateAboutZ({1, 0, 0}, -90);
    EXPECT_NEAR(right.y, -1, 1e-6f);
    const Vec3 back = RotateAboutZ({0, 1, 0}, 90);
    EXPECT_NEAR(back.x, -1, 1e-6f);
}

TEST(KitMath, RandomDirectionsAreUnitLengthAndFollowTheSeed) {
    // a and b share a seed and must agree draw by draw; c needs to differ in just one of the 200
    // draws, since a chance match is no error.
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 200; ++i) {
        Vec3 da = RandomDirectionXY(a), db = RandomDirectionXY(b), dc = RandomDirectionXY(c);
        EXPECT_NEAR(da.Length(), 1.0f, 1e-5f);
        EXPECT_EQ(da.z, 0.0f);
        EXPECT_EQ(da, db);
        differs |= !(da == dc);
    }
    EXPECT_TRUE(differs);
}

TEST(KitMath, ColoursFromHexStrings) {
    struct Row {
        const char* hex;
        Color color;
    };
    // A fourth pair of digits is the alpha: 80 is 128 / 255, about 0.5. Without it alpha is 1. The
    // comparison is exact, so the expected channels divide by 255.0f too.
    const Row rows[] = {
        {"FF3AF2", {1, 0x3a / 255.0f, 0xf2 / 255.0f, 1}},
        {"#00A0FF", {0, 0xa0 / 255.0f, 1, 1}},
        {"00a0ff", {0, 0xa0 / 255.0f, 1, 1}},
        {"24E10080", {0x24 / 255.0f, 0xe1 / 255.0f, 0, 0x80 / 255.0f}},
    };
    for (const Row& r : rows) {
        auto c = TryColorFromHex(r.hex);
        ASSERT_TRUE(c) << r.hex;
        EXPECT_EQ(*c, r.color) << r.hex;
        EXPECT_EQ(ColorFromHex(r.hex), r.color);
    }
    // Valid text has six or eight hex digits after an optional #. "00 0A0" has six characters but
    // one is a space, and the last entry has ten digits.
    for (const char* bad : {"", "#", "12345", "1234567", "GG0000", "00 0A0", "#FF3AF2FF00"}) {
        EXPECT_FALSE(TryColorFromHex(bad)) << bad;
        EXPECT_THROW(ColorFromHex(bad), std::invalid_argument) << bad;
    }
}

Camera& AddCamera(TestEngine& t, Vec3 position, bool orthographic) {
    Entity& e = t.scene().CreateEntity("Camera");
    e.tag = "MainCamera";
    e.transform().SetPosition(position);
    Camera& c = e.AddComponent<Camera>();
    c.orthographic = orthographic;
    c.orthographicSize = 5;
    c.fieldOfView = 60;
    return c;
}

TEST(MouseWorld, OrthographicCameraMapsPixelsOntoThePlane) {
    TestEngine t;
    AddCamera(t, {3, 2, -10}, true);
    t.input().SetMousePosition({640, 360});
    Vec3 centre = MouseWorldPosition(t.engine());
    EXPECT_NEAR(centre.x, 3, 1e-4f);
    EXPECT_NEAR(centre.y, 2, 1e-4f);
    EXPECT_EQ(centre.z, 0);
    t.input().SetMousePosition({0, 0});
    Vec3 corner = MouseWorldPosition(t.engine());
    // The size 5 is half the view's height, so at 16:9 half the width is 5 * 16 / 9 = 8.89. Pixel
    // (0, 0) lies at (3 - 8.89, 2 + 5) = (-5.89, 7): pixel y counts down from the top.
    EXPECT_NEAR(corner.x, 3 - 5 * 16.0f / 9.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 7, 1e-3f);
}

TEST(MouseWorld, PerspectiveCameraFollowsTheLineOfSightToThePlane) {
    TestEngine t;
    Camera& camera = AddCamera(t, {0, 0, -10}, false);
    t.input().SetMousePosition({640, 0});
    Vec3 top = MouseWorldPosition(t.engine());
    EXPECT_NEAR(top.x, 0, 1e-3f);
    // Half of the 60 degree view angle over the 10 units to the plane: 10 * tan(30) = 5.77.
    EXPECT_NEAR(top.y, 10 * std::tan(30 * kDegToRad), 1e-3f);
    EXPECT_EQ(top.z, 0);
    // Turned to look away from the plane: its lines of sight never meet it.
    camera.transform().SetEulerAngles({0, 180, 0});
    EXPECT_FALSE(ScreenToWorldOnPlane(camera, {640, 360}));
}

TEST(MouseWorld, ShakeDoesNotMoveTheAimAndNoCameraIsAMissingReference) {
    TestEngine t;
    // Must come before AddCamera, while the scene still has no camera to find.
    EXPECT_THROW(MouseWorldPosition(t.engine()), MissingReference);
    Camera& camera = AddCamera(t, {0, 0, -10}, true);
    t.input().SetMousePosition({900, 100});
    const Vec3 still = MouseWorldPosition(t.engine());
    camera.viewOffset = {0.7f, -0.4f, 0};
    const Vec3 shaken = MouseWorldPosition(t.engine());
    EXPECT_NEAR(shaken.x, still.x, 1e-4f);
    EXPECT_NEAR(shaken.y, still.y, 1e-4f);
}

}  // namespace
}  // namespace ms::test
