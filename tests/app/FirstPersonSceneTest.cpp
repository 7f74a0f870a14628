#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/render/Image.h"
#include "tests/app/Runner.h"

namespace ms::test {
namespace {

std::string Script() { return TestDataText("FirstPersonScript.txt"); }

// The script looks around, walks at the centre tower, fires the hookshot at its face high up and jumps
// off in mid flight; the jump carries the character over the edge onto the tower's top.
TEST(FirstPersonScene, LooksWalksHooksATowerJumpsOffAndEndsOnItsTop) {
    struct Stage {
        int frames;
        int state;
        const char* what;
    };
    const Stage stages[] = {{60, 0, "walking"},
                            {93, 1, "the rope on its way"},
                            {105, 2, "pulled at the tower"},
                            {140, 0, "launched by the jump"}};
    for (const Stage& s : stages) {
        GameRun run = RunGame({"--headless", "--scene", "FirstPerson", "--frames", std::to_string(s.frames)}, Script());
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        const auto* pc = run.Component("Player", "PlayerCharacterController");
        ASSERT_NE(pc, nullptr);
        EXPECT_EQ((*pc)["state"], s.state) << s.what;
        if (s.state == 2) {
            const auto* fov = run.Component("Player/Camera", "CameraFov");
            EXPECT_EQ((*fov)["targetFov"], 100.0) << "the view widens during the pull";
            EXPECT_GT((*fov)["fov"].get<double>(), 70.0);
            EXPECT_EQ((*run.Entity("Player/Hookshot"))["active"], true);
        }
    }

    std::filesystem::path shot =
        std::filesystem::temp_directory_path() / ("mothership-firstperson-" + std::to_string(::getpid()) + ".png");
    GameRun run =
        RunGame({"--headless", "--scene", "FirstPerson", "--frames", "300", "--screenshot", shot.string()}, Script());
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.logLines.size(), 1u) << run.logLines.back();
    EXPECT_EQ(run.logLines[0].rfind("Scene FirstPerson loaded", 0), 0u);
    const auto* player = run.Entity("Player");
    ASSERT_NE(player, nullptr);
    // The centre tower's top is at y = 30 over x in -18..18, z in 4..40; the capsule's centre stands 1 above.
    float x = (*player)["position"][0], y = (*player)["position"][1], z = (*player)["position"][2];
    EXPECT_NEAR(y, 31.0f, 0.1f);
    EXPECT_GT(z, 4.0f);
    EXPECT_LT(z, 40.0f);
    EXPECT_LT(std::abs(x), 18.0f);
    const auto* controller = run.Component("Player", "CharacterController");
    EXPECT_EQ((*controller)["isGrounded"], true);
    const auto* pc = run.Component("Player", "PlayerCharacterController");
    EXPECT_EQ((*pc)["state"], 0);
    EXPECT_EQ((*run.Entity("Player/Hookshot"))["active"], false);
    EXPECT_NEAR((*run.Component("Player/Camera", "CameraFov"))["fov"].get<double>(), 60.0, 0.05);
    const auto* marker = run.Entity("HitMarker");
    EXPECT_NEAR((*marker)["position"][2].get<float>(), 4.0f, 1e-3f) << "the marker sits where the hookshot hit";

    std::string error;
    Image picture = Image::LoadPng(shot.string(), &error);
    std::filesystem::remove(shot);
    ASSERT_FALSE(picture.empty()) << error;
    Rgba8 sky = picture.GetPixel(640, 20), ground = picture.GetPixel(640, 600), centre = picture.GetPixel(640, 360);
    EXPECT_GT(sky.b, sky.r + 60) << "sky at the top";
    EXPECT_NEAR(ground.r, ground.b, 40) << "the tower's grey stone below";
    EXPECT_GT(ground.r, 90);
    EXPECT_GT(centre.r, 200) << "the crosshair's dot in the middle";
}

TEST(FirstPersonScene, HookingTheFloorAtItsFeetEndsThePullThere) {
    // Looking down at the floor and firing: the pull reaches the point (closer than 1) and ends, instead
    // of pressing the capsule into the floor with the view wide for good.
    GameRun run = RunGame({"--headless", "--scene", "FirstPerson", "--frames", "120"},
                          "5 mouse delta 0 600\n10 key down E\n11 key up E\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto* pc = run.Component("Player", "PlayerCharacterController");
    ASSERT_NE(pc, nullptr);
    EXPECT_NE((*pc)["hookshotSize"].get<float>(), 0.0f) << "the hookshot was fired";
    EXPECT_EQ((*pc)["state"], 0);
    EXPECT_EQ((*run.Component("Player/Camera", "CameraFov"))["targetFov"], 60.0);
    EXPECT_EQ((*run.Entity("Player/Hookshot"))["active"], false);
}

TEST(FirstPersonScene, AJumpOffTheTopOfAWallFallsBackIntoTheLevel) {
    // Turned to the east wall, hooked just under its top, walking into it and jumping off near it: the
    // launch carries the character above the wall, and the level must still hold it.
    const std::string script =
        "2 mouse delta 900 -99\n5 key down E\n6 key up E\n10 key down W\n44 key down Space\n45 key up Space\n";
    GameRun run = RunGame({"--headless", "--scene", "FirstPerson", "--frames", "300"}, script);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto* player = run.Entity("Player");
    ASSERT_NE(player, nullptr);
    float x = (*player)["position"][0], y = (*player)["position"][1], z = (*player)["position"][2];
    EXPECT_LT(x, 99.0f) << "inside the east wall";
    EXPECT_LT(std::abs(z), 99.0f);
    EXPECT_NEAR(y, 1.0f, 0.1f) << "back on the floor";
    EXPECT_EQ((*run.Component("Player", "CharacterController"))["isGrounded"], true);
}

TEST(FirstPersonScene, OnTheTwoDimensionalDeviceItSaysOnScreenAndInTheLogThatItNeedsOpenGL) {
    std::filesystem::path shot =
        std::filesystem::temp_directory_path() / ("mothership-firstperson-sdl-" + std::to_string(::getpid()) + ".png");
    GameRun run = RunGame(
        {"--headless", "--scene", "FirstPerson", "--frames", "5", "--device", "sdl", "--screenshot", shot.string()});
    std::filesystem::remove(shot);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.LogCount("need OpenGL 3.3 or OpenGL ES 3.0"), 1);
    EXPECT_EQ((*run.Entity("UI/Needs3D/Text"))["active"], true);
    GameRun drawn = RunGame({"--headless", "--scene", "FirstPerson", "--frames", "5", "--screenshot", shot.string()});
    std::filesystem::remove(shot);
    EXPECT_EQ((*drawn.Entity("UI/Needs3D/Text"))["active"], false) << "the OpenGL device draws the level";
}

}  // namespace
}  // namespace ms::test
