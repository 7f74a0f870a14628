/*
 * Steps a first-person character through its three states: Normal, HookshotThrown while the rope
 * flies out, HookshotFlyingPlayer while it pulls, and back to Normal on arrival, on a jump or on a
 * second press of E. Most tests queue a key script and then step, since the script only acts as
 * frames run. Frame times are fixed, so speeds, momentum and the camera's field of view can be
 * checked frame by frame. The last two tests cover the camera easing alone and a character without
 * a camera.
 */
#include "characters/PlayerCharacterController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics3d/Physics3D.h"
#include "tests/support/Harness.h"

namespace ms::characters {
namespace {

using State = PlayerCharacterController::State;

// A character standing on a wide floor at the origin (its capsule centre 1 above the floor), its camera at
// the capsule's centre so that distances from the character and from the camera are the same.
class FirstPerson : public ::testing::Test {
protected:
    // With a fixed 0.02 s, gravity of 60 changes the speed by 1.2 a frame and a rope at 500 units
    // a second grows by 10 a frame.
    static constexpr float kDt = 0.02f;
    FirstPerson() : t(test::AtFrameTime(kDt)) {
        t.Build(R"({"name": "Floor", "position": [0, -0.5, 0], "scale": [1000, 1, 1000],
                    "components": [{"type": "BoxCollider3D"}]})");
        // Starts far below the floor, so a test can tell a marker that was never moved from one
        // placed on a hit.
        t.Build(R"({"name": "Marker", "position": [0, -50, 0]})");
        player = &t.Build(R"({"name": "Player", "position": [0, 1, 0], "components": [
            {"type": "CharacterController", "radius": 0.5, "height": 2},
            {"type": "PlayerCharacterController", "debugHitPointTransform": "Marker", "hookshotTransform": "Player/Rope"}],
          "children": [
            {"name": "Camera", "components": [{"type": "Camera", "orthographic": false, "fieldOfView": 60}, {"type": "CameraFov"}]},
            {"name": "Rope", "active": false}]})");
        pc = player->GetComponent<PlayerCharacterController>();
        t.Step(3);  // settle on the floor
    }
    void Wall(Vec3 center, Vec3 size) {
        Entity& e = t.Build(R"({"name": "Wall", "components": [{"type": "BoxCollider3D"}]})");
        e.transform().SetPosition(center);
        e.transform().SetLocalScale(size);
        // The wall is moved and scaled after it was built, so the physics has to take over the new
        // transform before a ray or a move can meet it there.
        t.engine().Get<Physics3D>().SyncTransforms();
    }
    void Play(const std::string& script) { t.PlayScript(script); }
    Vec3 Position() const { return player->transform().position(); }
    Entity& Rope() { return t.Find("Player/Rope"); }
    /// Fires at a wall across the view `distance` ahead and steps until the flight starts.
    void FlyAt(float distance) {
        // The wall is 1 thick, so a centre half a unit further away puts its face exactly at the
        // distance.
        Wall({0, 1, distance + 0.5f}, {50, 50, 1});
        Play("0 key down E\n1 key up E\n");
        t.Step();
        ASSERT_EQ(pc->state, State::HookshotThrown);
        // The limit keeps a rope that never arrives from hanging the test; 200 frames cover 2000
        // units. A failing ASSERT leaves only this helper, not the test that called it.
        for (int i = 0; i < 200 && pc->state == State::HookshotThrown; ++i) t.Step();
        ASSERT_EQ(pc->state, State::HookshotFlyingPlayer);
    }

    test::TestEngine t;
    Entity* player = nullptr;
    PlayerCharacterController* pc = nullptr;
};

TEST_F(FirstPerson, WhenCreatedItFindsItsPartsLocksTheCursorAndStandsInNormal) {
    EXPECT_TRUE(pc->characterController);
    EXPECT_TRUE(pc->playerCamera);
    EXPECT_TRUE(pc->cameraFov);
    EXPECT_TRUE(t.input().IsCursorLocked());
    EXPECT_EQ(pc->state, State::Normal);
    EXPECT_TRUE(pc->characterController->IsGrounded());
}

TEST_F(FirstPerson, LeavingTheSceneLetsGoOfTheCursorSoAClickInTheNextOneDoesNotLockIt) {
    // Escape frees the mouse, a second Escape leads back to the menu, and there a click must reach the
    // buttons instead of taking the cursor for a mouse look that is gone.
    Play("0 key down Escape\n1 key up Escape\n");
    t.Step(2);
    ASSERT_FALSE(t.input().IsCursorLocked());
    t.LoadSceneJson(R"({"entities": [{"name": "Menu"}]})", "Menu");
    t.Step();
    // The wish for the lock has to be gone too, not just the lock, or the click below would take
    // the cursor again.
    EXPECT_FALSE(t.input().IsCursorLockWanted());
    Play("0 mouse down 0\n1 mouse up 0\n");
    t.Step(2);
    EXPECT_FALSE(t.input().IsCursorLocked());
}

TEST_F(FirstPerson, ThePitchNeverPassesEightyNineDegreesHoweverFarTheMouseMoves) {
    struct Case {
        float mouseY;  // pixels, y down
        float pitch;
    };
    // The cases run on one character and add up. Ten pixels make one degree, so -100 pixels from
    // the limit of 89 lead to 79; an angle that had kept counting past the limit would fail there.
    for (Case c : {Case{-100000, -89}, Case{250000, 89}, Case{-100, 89 - 10}, Case{100000000, 89}}) {
        Play("0 mouse delta 0 " + std::to_string(c.mouseY) + "\n");
        t.Step();
        EXPECT_FLOAT_EQ(pc->cameraVerticalAngle, c.pitch) << c.mouseY;
        Vec3 forward = pc->playerCamera->transform().forward();
        // A positive pitch looks down, so the forward y is the negative sine of the angle.
        EXPECT_NEAR(std::asin(-forward.y) * kRadToDeg, c.pitch, 1e-2f) << "the camera shows the pitch";
    }
}

TEST_F(FirstPerson, MouseXTurnsTheCharacterAboutItsVerticalAxis) {
    pc->mouseSensitivity = 2.0f;
    Play("0 mouse delta 450 0\n");  // 45 units of "Mouse X" at two degrees each
    t.Step();
    Vec3 f = player->transform().forward();
    // 45 units at two degrees make a quarter turn, which swings the view from +z to +x.
    EXPECT_NEAR(f.x, 1.0f, 1e-4f);
    EXPECT_NEAR(f.y, 0.0f, 1e-4f);
}

TEST_F(FirstPerson, WalkingDiagonallyIsTheSquareRootOfTwoFaster) {
    struct Case {
        const char* keys;
        float speed;
    };
    for (Case c : {Case{"W", 20.0f}, Case{"A", 20.0f}, Case{"W D", 20.0f * std::sqrt(2.0f)},
                   Case{"Down Left", 20.0f * std::sqrt(2.0f)}}) {
        std::string down, up;
        std::string keys = c.keys;
        for (size_t start = 0; start < keys.size();) {
            // For the last word end is npos, so substr takes the rest and start is set to the full
            // length, which ends the loop.
            size_t end = keys.find(' ', start);
            std::string k = keys.substr(start, end - start);
            down += "0 key down " + k + "\n";
            up += "50 key up " + k + "\n";
            start = end == std::string::npos ? keys.size() : end + 1;
        }
        Play(down + up);
        t.Step();  // the first step at speed
        Vec3 from = Position();
        t.Step(25);  // half a second
        Vec3 moved = Position() - from;
        // The two directions are added without scaling, so W and D give 20 on each axis, about
        // 28.3 in all.
        EXPECT_NEAR(std::sqrt(moved.x * moved.x + moved.z * moved.z) / (25 * kDt), c.speed, 0.05f) << c.keys;
        EXPECT_NEAR(moved.y, 0.0f, 0.02f) << "walking on flat ground";
        // The keys go up at frame 50 of the script; 1 + 25 + 30 frames pass that point, so the
        // next case starts with no key held.
        t.Step(30);
    }
}

TEST_F(FirstPerson, AJumpFromTheGroundStartsAtThirtyAndGravityPullsAtSixty) {
    Play("0 key down Space\n1 key up Space\n");
    t.Step();
    // Gravity already acts in the frame of the jump, so it ends at 28.8 and the next one at 27.6.
    EXPECT_FLOAT_EQ(pc->characterVelocityY, 30.0f - 60.0f * kDt);
    t.Step();
    EXPECT_FALSE(pc->characterController->IsGrounded());
    EXPECT_FLOAT_EQ(pc->characterVelocityY, 30.0f - 2 * 60.0f * kDt);
    // Going up at 30 against a pull of 60 takes half a second and coming down as long again, so
    // two seconds are enough to land.
    t.StepSeconds(2.0f);
    EXPECT_TRUE(pc->characterController->IsGrounded());
    EXPECT_NEAR(Position().y, 1.0f, 0.03f);
}

TEST_F(FirstPerson, EWithNothingInFrontOfTheCameraDoesNothing) {
    // The look comes one frame before E, so the shot is fired with the camera already turned.
    Play("0 mouse delta 0 -100000\n1 key down E\n2 key up E\n");  // straight up at an empty sky
    t.Step(4);
    EXPECT_EQ(pc->state, State::Normal);
    EXPECT_FALSE(Rope().activeSelf());
    EXPECT_EQ(t.Find("Marker").transform().position(), (Vec3{0, -50, 0}));
    EXPECT_EQ(pc->hookshotSize, 0.0f);
}

TEST_F(FirstPerson, ARopeOfAHundredUnitsReachesItsPointInAFifthOfASecond) {
    Wall({0, 1, 100.5f}, {50, 50, 1});  // its face 100 ahead of the camera
    Play("0 key down E\n1 key up E\n");
    t.Step();
    ASSERT_EQ(pc->state, State::HookshotThrown);
    EXPECT_NEAR(pc->hookshotPosition.z, 100.0f, 1e-3f);
    EXPECT_EQ(t.Find("Marker").transform().position(), pc->hookshotPosition);
    EXPECT_TRUE(Rope().activeSelf());
    // The frame that fires only starts the throw; the rope has no length until the next one.
    EXPECT_EQ(Rope().transform().localScale(), (Vec3{0, 0, 0}));
    int frames = 0;
    while (pc->state == State::HookshotThrown && frames < 100) {
        t.Step();
        ++frames;
        // The frame that reaches the point has already changed the state, so the length is
        // compared only while the throw goes on.
        if (pc->state == State::HookshotThrown) {
            EXPECT_EQ(Rope().transform().localScale().z, pc->hookshotSize);
        }
    }
    EXPECT_EQ(frames, 10) << "0.2 s at 500 units per second";
    EXPECT_NEAR(Rope().transform().forward().z, 1.0f, 1e-3f) << "the rope points at the hit";
    EXPECT_FLOAT_EQ(pc->cameraFov->targetFov, PlayerCharacterController::HOOKSHOT_FOV);
}

TEST_F(FirstPerson, EDuringTheThrowDoesNothing) {
    Wall({0, 1, 300.5f}, {50, 50, 1});
    Play("0 key down E\n1 key up E\n5 key down E\n6 key up E\n");
    t.Step(8);
    EXPECT_EQ(pc->state, State::HookshotThrown);
    EXPECT_NEAR(pc->hookshotPosition.z, 300.0f, 1e-3f);
    // The first of the eight frames fires and the other seven add 10 each, which makes 70. Had the
    // second E fired again, the length would have started over.
    EXPECT_NEAR(pc->hookshotSize, 7 * 500 * kDt, 1e-3f) << "the throw went on";
    // The point is 300 away, which takes 30 frames of rope; 23 are left, so 40 are plenty.
    t.Step(40);
    EXPECT_EQ(pc->state, State::HookshotFlyingPlayer);
}

TEST_F(FirstPerson, ThePullRunsAtFiveTimesTheDistanceBetweenTenAndForty) {
    FlyAt(120.0f);
    const float target = pc->hookshotPosition.z;
    bool sawFar = false, sawMiddle = false, sawNear = false;
    while (pc->state == State::HookshotFlyingPlayer) {
        float before = target - Position().z;
        t.Step();
        float after = target - Position().z;
        // The capsule has a radius of 0.5 and meets the wall before its centre reaches the point,
        // so a frame this close may be cut short and says nothing about the speed.
        if (after < 1.5f) break;  // the last frames stop at the wall
        float speed = (before - after) / kDt;
        // The speed follows the distance at the start of the frame: 30 units away gives 150 a
        // second, anything beyond 40 gives 200 and anything under 10 gives 50.
        float expected = 5.0f * std::clamp(before, 10.0f, 40.0f);
        EXPECT_NEAR(speed, expected, 0.05f) << "at " << before << " units";
        sawFar |= before >= 40.0f && std::abs(speed - 200.0f) < 0.05f;
        sawMiddle |= before > 10.0f && before < 40.0f;
        sawNear |= before <= 10.0f && std::abs(speed - 50.0f) < 0.05f;
    }
    EXPECT_TRUE(sawFar && sawMiddle && sawNear) << "200 far, 5 x distance between, 50 near";
    // The loop may have ended by the break with the flight still going, so a few more frames let
    // it arrive.
    t.Step(10);
    EXPECT_EQ(pc->state, State::Normal) << "it arrived";
    EXPECT_FALSE(Rope().activeSelf());
    EXPECT_FLOAT_EQ(pc->cameraFov->targetFov, PlayerCharacterController::NORMAL_FOV);
}

TEST_F(FirstPerson, AJumpDuringTheFlightLaunchesAlongThePullWithFortyUpAndTheViewNarrowsAgain) {
    Wall({0, 1, 80.5f}, {50, 50, 1});
    Play("0 mouse delta 0 -100\n1 key down E\n2 key up E\n");  // 10 degrees up at the wall
    t.Step(2);
    for (int i = 0; i < 100 && pc->state != State::HookshotFlyingPlayer; ++i) t.Step();
    ASSERT_EQ(pc->state, State::HookshotFlyingPlayer);
    t.Step(3);
    // Read before the jump is played, because the launch is worked out from where the character
    // stands as that frame begins.
    Vec3 before = Position();
    Vec3 toPoint = pc->hookshotPosition - before;
    Vec3 d = toPoint.Normalized();
    float s = std::clamp(toPoint.Length(), 10.0f, 40.0f);
    Play("0 key down Space\n1 key up Space\n");
    t.Step();
    EXPECT_EQ(pc->state, State::Normal);
    // The point is still more than 40 away, so s is 40 and the launch along the rope is 280 units
    // a second, with 40 added straight up.
    Vec3 want = d * (s * 7.0f) + Vec3{0, 40, 0};
    EXPECT_NEAR(pc->characterVelocityMomentum.x, want.x, 1e-3f);
    EXPECT_NEAR(pc->characterVelocityMomentum.y, want.y, 1e-3f);
    EXPECT_NEAR(pc->characterVelocityMomentum.z, want.z, 1e-3f);
    // The upward push is part of the momentum; the separate falling speed has to be 0, or the two
    // would add up.
    EXPECT_EQ(pc->characterVelocityY, 0.0f);
    EXPECT_FALSE(Rope().activeSelf());
    EXPECT_FLOAT_EQ(pc->cameraFov->targetFov, 60.0f);
    float wide = pc->cameraFov->fov;
    // The momentum fades by 3 per second, in Normal, frame by frame.
    Vec3 m = pc->characterVelocityMomentum;
    t.Step();
    // A frame takes 3 x 0.02 = 6 percent off, so a momentum of 280 becomes about 263.
    EXPECT_NEAR(pc->characterVelocityMomentum.z, m.z * (1.0f - 3.0f * kDt), 1e-3f);
    t.StepSeconds(0.5f);
    float fov = pc->cameraFov->fov;
    EXPECT_LT(fov, wide);
    // Each frame keeps 0.92 of the gap to 60, and after 26 frames about 0.11 of it is left, well
    // under the 0.2 allowed.
    EXPECT_LT(fov - 60.0f, (wide - 60.0f) * 0.2f) << "most of the way back within half a second";
    t.StepSeconds(2.0f);
    EXPECT_NEAR(pc->playerCamera->fieldOfView, 60.0f, 0.01f);
}

TEST_F(FirstPerson, AfterAStopTheVerticalSpeedStartsAgainFromZero) {
    // Fall from high up, fire at a wall on the way down, then cancel the flight with E in mid air.
    player->transform().SetPosition({0, 200, 0});
    // The character was put there directly, so the physics has to learn the new place before the
    // fall begins.
    t.engine().Get<Physics3D>().SyncTransforms();
    t.StepSeconds(1.0f);
    EXPECT_LT(pc->characterVelocityY, -50.0f) << "a second of falling";
    // The wall reaches from y 50 to 250, so the character, at about 170 after a second's fall, has
    // it straight ahead.
    Wall({0, 150, 60.5f}, {50, 200, 1});
    Play("0 key down E\n1 key up E\n");
    t.Step();
    for (int i = 0; i < 100 && pc->state != State::HookshotFlyingPlayer; ++i) t.Step();
    ASSERT_EQ(pc->state, State::HookshotFlyingPlayer);
    EXPECT_LT(pc->characterVelocityY, -50.0f) << "the throw fell on";
    // During the flight E cancels the pull instead of firing again.
    Play("0 key down E\n1 key up E\n");
    t.Step();
    EXPECT_EQ(pc->state, State::Normal);
    EXPECT_EQ(pc->characterVelocityY, 0.0f);
    t.Step();
    EXPECT_FALSE(pc->characterController->IsGrounded());
    EXPECT_FLOAT_EQ(pc->characterVelocityY, -60.0f * kDt) << "from 0, not from the earlier fall";
}

TEST(CameraFovEasing, MovesTheShareFrameTimeTimesFourOfTheWayEachFrame) {
    test::TestEngine t(test::AtFrameTime(0.02f));
    Entity& e = t.Build(R"({"name": "Eye", "components": [
        {"type": "Camera", "orthographic": false, "fieldOfView": 75}, {"type": "CameraFov"}]})");
    auto& fov = *e.GetComponent<CameraFov>();
    EXPECT_EQ(fov.fov, 75.0f) << "starts from the camera's own";
    fov.SetCameraFov(60.0f);
    t.Step();
    // The share is 0.02 x 4 = 0.08 of the 15 degrees still to go, so 75 becomes 73.8.
    EXPECT_FLOAT_EQ(fov.fov, 75.0f + (60.0f - 75.0f) * 0.08f);
    EXPECT_FLOAT_EQ(e.GetComponent<Camera>()->fieldOfView, fov.fov);
    test::TestEngine slow(test::AtFrameTime(0.5f));
    Entity& f = slow.Build(R"({"name": "Eye", "components": [
        {"type": "Camera", "orthographic": false, "fieldOfView": 60}, {"type": "CameraFov"}]})");
    f.GetComponent<CameraFov>()->SetCameraFov(100.0f);
    slow.Step();
    // The share would be 0.5 x 4 = 2, which would lead from 60 to 140; it has to be held at 1 to
    // end at 100.
    EXPECT_EQ(f.GetComponent<CameraFov>()->fov, 100.0f) << "a long frame goes all the way, not past";
}

TEST(FirstPersonParts, WithoutACameraChildTheEngineReportsItAndGoesOn) {
    test::TestEngine t;
    t.Build(
        R"({"name": "Lost", "components": [{"type": "CharacterController"}, {"type": "PlayerCharacterController"}]})");
    // Reaching the check after these two frames shows that the failed setup ends in a log entry
    // and not in an exception that leaves the engine.
    t.Step(2);
    EXPECT_TRUE(t.log().Contains("no child entity named \"Camera\""));
}

}  // namespace
}  // namespace ms::characters
