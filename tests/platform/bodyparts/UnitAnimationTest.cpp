#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "platform/bodyparts/UnitAnimation.h"
#include "platform/bodyparts/WalkAnimator.h"
#include "tests/platform/bodyparts/TestUnits.h"

namespace ms {
namespace {

// A skeleton in a world where the unit stands at (100, 50), with a counter of the meshes it hands on.
struct Unit : ::testing::Test {
    std::shared_ptr<UnitLibrary> lib = test::TestUnits();
    int meshes = 0;
    UnitSkeleton skeleton{lib, 1.0f,
                          [](Vec3 p) {
                              return p + Vec3{100, 50, 0};
                          },
                          [this](const std::shared_ptr<Mesh>&) { ++meshes; }};
    UnitAnimation animation{skeleton};
    int body = lib->Part("Body");
    int head = lib->Part("Head");
    int footL = lib->Part("FootL");
    int handR = lib->Part("HandR");
    const int feet[2] = {lib->Part("FootL"), lib->Part("FootR")};
    const int upper[2] = {lib->Part("Body"), lib->Part("Head")};
};

Vec3 AtAngle(double degrees) {
    double r = degrees * 3.14159265358979323846 / 180.0;
    return {static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r)), 0.0f};
}

TEST_F(Unit, ADirectionVectorPlaysTheAnimationOfTheNearestSectorAndZeroFacesDown) {
    struct Case {
        Vec3 vector;
        const char* expected;
    };
    const Case cases[] = {
        // The sector centres, at several lengths.
        {{1, 0, 0}, "Walk_Right"},
        {{3, 3, 0}, "Walk_UpRight"},
        {{0, 0.01f, 0}, "Walk_Up"},
        {{-2, 2, 0}, "Walk_UpLeft"},
        {{-50, 0, 0}, "Walk_Left"},
        {{-1, -1, 0}, "Walk_DownLeft"},
        {{0, -1, 0}, "Walk_Down"},
        {{1, -1, 0}, "Walk_DownRight"},
        // Just either side of every border between sectors.
        {AtAngle(22.4), "Walk_Right"},
        {AtAngle(22.6), "Walk_UpRight"},
        {AtAngle(67.4), "Walk_UpRight"},
        {AtAngle(67.6), "Walk_Up"},
        {AtAngle(112.4), "Walk_Up"},
        {AtAngle(112.6), "Walk_UpLeft"},
        {AtAngle(157.4), "Walk_UpLeft"},
        {AtAngle(157.6), "Walk_Left"},
        {AtAngle(-157.6), "Walk_Left"},
        {AtAngle(-157.4), "Walk_DownLeft"},
        {AtAngle(-112.6), "Walk_DownLeft"},
        {AtAngle(-112.4), "Walk_Down"},
        {AtAngle(-67.6), "Walk_Down"},
        {AtAngle(-67.4), "Walk_DownRight"},
        {AtAngle(-22.6), "Walk_DownRight"},
        {AtAngle(-22.4), "Walk_Right"},
        // Where the angle wraps past +x; z plays no part; zero and NaN vectors face the viewer.
        {AtAngle(359.9), "Walk_Right"},
        {{1, -1e-6f, 0}, "Walk_Right"},
        {{-1, 1e-6f, 0}, "Walk_Left"},
        {{-1, -1e-6f, 0}, "Walk_Left"},
        {{0, 0, 5}, "Walk_Down"},
        {{0, 0, 0}, "Walk_Down"},
        {{-0.0f, 0.0f, 0}, "Walk_Down"},
        {{std::nanf(""), 1, 0}, "Walk_Down"},
        // Tiny vectors still have a direction.
        {{1e-30f, 1e-30f, 0}, "Walk_UpRight"},
    };
    for (const Case& c : cases) {
        animation.PlayAnimTypeForced(lib->Type("Idle"), Direction8::Up);
        animation.PlayAnimType(lib->Type("Walk"), c.vector);
        EXPECT_EQ(skeleton.mainAnimation()->name, c.expected) << "(" << c.vector.x << ", " << c.vector.y << ")";
    }
    for (int d = 0; d < kDirectionCount; ++d) {
        auto dir = static_cast<Direction8>(d);
        EXPECT_EQ(DirectionOf(DirectionVector(dir)), dir);
        EXPECT_EQ(DirectionFromName(DirectionName(dir)), dir);
    }
    EXPECT_FALSE(DirectionFromName("Sideways"));
}

TEST_F(Unit, APlainPlayOfTheActiveTypeInTheSameDirectionChangesNothing) {
    int completes = 0;
    PlayCallbacks first;
    first.onComplete = [&] { ++completes; };
    animation.PlayAnimType(lib->Type("Walk"), Vec3{0, -1, 0}, 1.0f, first);
    skeleton.Advance(0.25f);
    EXPECT_FLOAT_EQ(skeleton.BodyPartTime(body), 0.25f);

    PlayCallbacks second;
    second.onComplete = [&] { completes += 100; };
    animation.PlayAnimType(lib->Type("Walk"), Vec3{0, -5, 0}, 3.0f, second);  // same type, still Down
    skeleton.Advance(0.2f);
    EXPECT_NEAR(skeleton.BodyPartTime(body), 0.05f, 1e-6f);  // went on and looped at 0.4 at the old pace
    EXPECT_EQ(completes, 1);                                 // the first play's callback is still the one

    animation.PlayAnimType(lib->Type("Walk"), Vec3{1, 0, 0});  // another direction starts anew
    EXPECT_EQ(skeleton.mainAnimation()->name, "Walk_Right");
    EXPECT_FLOAT_EQ(skeleton.BodyPartTime(body), 0.0f);
    EXPECT_EQ(animation.GetActiveAnimTypeName(), "Walk");
    EXPECT_EQ(animation.GetActiveDirection(), Direction8::Right);
}

TEST_F(Unit, AForcedPlayRestartsEvenTheSameAnimation) {
    animation.PlayAnimTypeForced(lib->Type("Punch"), Direction8::Up);
    skeleton.Advance(0.25f);
    EXPECT_EQ(skeleton.BodyPartLocalPosition(handR).x, 4.0f);  // frame 2
    animation.PlayAnimTypeForced(lib->Type("Punch"), Direction8::Up);
    EXPECT_FLOAT_EQ(skeleton.BodyPartTime(body), 0.0f);
    EXPECT_EQ(skeleton.BodyPartLocalPosition(handR).x, 2.0f);  // frame 0 again
}

TEST_F(Unit, TheTriggerReachesItsCallbackInsideTheAdvanceAtItsFrameAndCompletionComesOncePerPlay) {
    std::vector<std::string> events;
    PlayCallbacks callbacks;
    callbacks.onTrigger = [&](const std::string& name) {
        // Called from inside Advance, with the skeleton already on the trigger's frame.
        events.push_back(name + "@" + std::to_string(static_cast<int>(skeleton.BodyPartLocalPosition(handR).x)));
    };
    callbacks.onComplete = [&] { events.push_back("complete"); };
    animation.PlayAnimTypeForced(lib->Type("Punch"), Direction8::Down, 1.0f, callbacks);
    skeleton.Advance(0.15f);  // frame 1
    EXPECT_TRUE(events.empty());
    skeleton.Advance(0.06f);  // frame 2 starts at 0.2
    EXPECT_EQ(events, (std::vector<std::string>{"HIT@4"}));
    for (int i = 0; i < 20; ++i) skeleton.Advance(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"HIT@4", "complete"}));
    EXPECT_EQ(skeleton.BodyPartLocalPosition(handR).x, 5.0f);  // holds its last frame

    events.clear();
    animation.PlayAnimTypeForced(lib->Type("Punch"), Direction8::Down, 1.0f, callbacks);
    skeleton.Advance(1.0f);  // one long step passes the trigger and the end, in that order
    EXPECT_EQ(events, (std::vector<std::string>{"HIT@4", "complete"}));
}

TEST_F(Unit, TheFrameRateFactorsOfSkeletonAndPlayMultiply) {
    skeleton.frameRateFactor = 2.0f;
    animation.PlayAnimTypeForced(lib->Type("Punch"), Direction8::Down, 1.5f);
    skeleton.Advance(0.1f);
    EXPECT_FLOAT_EQ(skeleton.BodyPartTime(body), 0.3f);
    EXPECT_EQ(skeleton.BodyPartLocalPosition(handR).x, 5.0f);  // frame 3
}

TEST_F(Unit, AForcedPlayThatReplacesAnUnfinishedOneReportsTheInterruption) {
    int interrupted = 0, completed = 0;
    PlayCallbacks callbacks;
    callbacks.onInterrupted = [&] { ++interrupted; };
    callbacks.onComplete = [&] { ++completed; };
    animation.PlayAnimTypeForced(lib->Type("Punch"), Direction8::Down, 1.0f, callbacks);
    skeleton.Advance(0.1f);
    animation.PlayAnimTypeForced(lib->Type("Punch"), Direction8::Down);
    EXPECT_EQ(interrupted, 1);
    EXPECT_EQ(completed, 0);
    skeleton.Advance(1.0f);
    EXPECT_EQ(completed, 0);  // the new play has no callbacks; the old one's are gone

    // A play that has completed is not interrupted when it is replaced.
    animation.PlayAnimTypeForced(lib->Type("Punch"), Direction8::Down, 1.0f, callbacks);
    skeleton.Advance(1.0f);
    animation.PlayAnimType(lib->Type("Idle"), Direction8::Down);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(interrupted, 1);
}

TEST_F(Unit, ACallbackMayStartANewPlayFromInsideTheAdvance) {
    int hits = 0;
    PlayCallbacks callbacks;
    callbacks.onTrigger = [&](const std::string&) {
        ++hits;
        animation.PlayAnimTypeForced(lib->Type("Walk"), Direction8::Left);
    };
    animation.PlayAnimTypeForced(lib->Type("Punch"), Direction8::Down, 1.0f, callbacks);
    skeleton.Advance(0.35f);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(skeleton.mainAnimation()->name, "Walk_Left");
    EXPECT_EQ(animation.GetActiveAnimTypeName(), "Walk");
}

TEST_F(Unit, PartsReplacedByAnotherAnimationKeepItWhileTheFeetChange) {
    animation.PlayAnimType(lib->Type("Walk"), Direction8::Down);
    skeleton.ReplaceBodyPartAnimation(upper, lib->Type("Attack").Get(Direction8::Left));
    skeleton.Advance(0.1f);
    // The feet go from walking to standing; the upper body's attack runs on undisturbed.
    for (int frame = 0; frame < 5; ++frame) {
        skeleton.ReplaceBodyPartAnimation(feet, lib->Type("Idle").Get(Direction8::Up));
        skeleton.ReplaceBodyPartAnimation(upper,
                                          lib->Type("Attack").Get(Direction8::Left));  // every frame, as walkers do
        skeleton.Advance(0.02f);
    }
    EXPECT_EQ(skeleton.BodyPartAnimation(body)->name, "Attack_Left");
    EXPECT_EQ(skeleton.BodyPartAnimation(head)->name, "Attack_Left");
    EXPECT_FLOAT_EQ(skeleton.BodyPartTime(body), 0.2f);
    EXPECT_EQ(skeleton.BodyPartAnimation(footL)->name, "Idle_Up");
    EXPECT_FLOAT_EQ(skeleton.BodyPartTime(footL), 0.1f);
    EXPECT_EQ(skeleton.BodyPartLocalPosition(body).x, 4.0f);          // Attack_Left places the body at Left's index
    EXPECT_EQ(skeleton.BodyPartAnimation(handR)->name, "Walk_Down");  // not replaced: the main play

    // Parts that join an animation already playing fall in step with it.
    skeleton.ReplaceBodyPartAnimation(feet, lib->Type("Attack").Get(Direction8::Left));
    EXPECT_FLOAT_EQ(skeleton.BodyPartTime(footL), 0.2f);
    // A main play ends every replacement.
    animation.PlayAnimTypeForced(lib->Type("Idle"), Direction8::Up);
    EXPECT_EQ(skeleton.BodyPartAnimation(body)->name, "Idle_Up");
    EXPECT_FALSE(skeleton.IsBodyPartReplaced(body));
}

TEST_F(Unit, TheMeshHoldsTheDrawnPartsInDrawingOrderAndGoesToTheReceiverOnEveryAdvance) {
    animation.PlayAnimType(lib->Type("Punch"), Direction8::Down);
    skeleton.Advance(0.0f);
    skeleton.Advance(0.0f);
    EXPECT_EQ(meshes, 2);
    const Mesh& mesh = *skeleton.mesh();
    ASSERT_EQ(mesh.vertices.size(), 5u * 4u);  // Body, Head, two feet, hand
    ASSERT_EQ(mesh.triangles.size(), 5u * 6u);
    // Orders: feet -1, body 0, head 1, hand 2; the feet first, left before right (part order).
    EXPECT_FLOAT_EQ(mesh.vertices[0].x, -1.5f);  // FootL's lower-left corner
    EXPECT_FLOAT_EQ(mesh.vertices[4].x, 0.5f);   // FootR
    EXPECT_FLOAT_EQ(mesh.vertices[16].x, 1.5f);  // HandR last, on top
    EXPECT_FLOAT_EQ(mesh.vertices[16].y, 4.5f);
    EXPECT_FLOAT_EQ(mesh.uvs[16].y, 0.25f);  // lower-left corner takes the rectangle's bottom row
}

TEST_F(Unit, FlippedAndTurnedPartsAndWorldPositions) {
    animation.PlayAnim(lib->Animation("AimLeft"));
    skeleton.Advance(0.0f);
    const Mesh& mesh = *skeleton.mesh();
    ASSERT_EQ(mesh.vertices.size(), 8u);  // the hidden muzzle flash is not drawn
    // The weapon (order 2) comes first, flipped: its lower-left corner takes the rectangle's right edge.
    EXPECT_FLOAT_EQ(mesh.uvs[0].x, 0.75f);
    EXPECT_FLOAT_EQ(mesh.uvs[1].x, 0.25f);
    int muzzle = lib->Part("MuzzleFlash");
    EXPECT_EQ(skeleton.GetBodyPartPosition("MuzzleFlash"), (Vec3{93, 55, 0}));  // placed though hidden

    skeleton.SetBodyPartAim(muzzle, 90.0f);  // about the pivot (0, 5): (-7, 5) turns to (0, -2)
    Vec2 turned = skeleton.BodyPartLocalPosition(muzzle);
    EXPECT_NEAR(turned.x, 0.0f, 1e-5f);
    EXPECT_NEAR(turned.y, -2.0f, 1e-5f);
    EXPECT_THROW(skeleton.GetBodyPartPosition("Tail"), MissingAnimation);
    EXPECT_EQ(skeleton.BodyPartWorldPosition(lib->Part("Head")), (Vec3{100, 50, 0}));  // not posed: the origin
}

TEST_F(Unit, ASingleAnimationByNameClearsTheActiveTypeAndAPlainReplayChangesNothing) {
    animation.PlayAnimType(lib->Type("Walk"), Direction8::Down);
    animation.PlayAnim("Jump");
    EXPECT_EQ(animation.GetActiveAnimType(), nullptr);
    EXPECT_EQ(animation.GetActiveAnimTypeName(), "");
    skeleton.Advance(0.15f);
    animation.PlayAnim("Jump");
    EXPECT_FLOAT_EQ(skeleton.BodyPartTime(body), 0.15f);
    animation.PlayAnimForced(lib->Animation("Jump"));
    EXPECT_FLOAT_EQ(skeleton.BodyPartTime(body), 0.0f);
    EXPECT_THROW(animation.PlayAnim("Somersault"), MissingAnimation);
}

TEST_F(Unit, WhatACallbackThrowsGoesToTheErrorHandlerAndTheMeshIsStillWritten) {
    std::vector<std::string> errors;
    skeleton.SetErrorHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            errors.push_back(x.what());
        }
    });
    PlayCallbacks callbacks;
    callbacks.onTrigger = [](const std::string&) { throw std::runtime_error("no target"); };
    animation.PlayAnimTypeForced(lib->Type("Punch"), Direction8::Down, 1.0f, callbacks);
    skeleton.Advance(0.3f);
    EXPECT_EQ(errors, (std::vector<std::string>{"no target"}));
    EXPECT_EQ(meshes, 1);
    EXPECT_EQ(skeleton.BodyPartLocalPosition(handR).x, 5.0f);
}

TEST_F(Unit, TheWalkAnimatorIdlesFacingTheLastMove) {
    WalkAnimator walker(animation, lib->Type("Idle"), lib->Type("Walk"));
    walker.SetMoveVector({});
    EXPECT_EQ(skeleton.mainAnimation()->name, "Idle_Down");  // before any move: facing the viewer
    walker.SetMoveVector({-1, 0, 0});
    EXPECT_EQ(skeleton.mainAnimation()->name, "Walk_Left");
    skeleton.Advance(0.1f);
    walker.SetMoveVector({-3, 0.1f, 0});  // still Left: the walk goes on
    EXPECT_FLOAT_EQ(skeleton.BodyPartTime(body), 0.1f);
    walker.SetMoveVector({});
    EXPECT_EQ(skeleton.mainAnimation()->name, "Idle_Left");
    EXPECT_EQ(walker.lastMoveVector(), (Vec3{-3, 0.1f, 0}));
}

}  // namespace
}  // namespace ms
