#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/render/Image.h"
#include "tests/app/Runner.h"

namespace ms::test {
namespace {

std::string Script(const char* name = "KeysAndDoors.input") { return TestDataText(name); }

std::string DoorState(const GameRun& run, const std::string& door) {
    const auto* animator = run.Component("Doors/" + door, "Animator");
    return animator ? (*animator)["currentState"].get<std::string>() : "(none)";
}

// The script walks right through the red key and the blue key to the red door, on to the green door
// (which refuses), up to the green key and back, then through the green and blue doors to the exit.
TEST(KeysAndDoorsScene, AtTheGreenDoorWithoutItsKeyTheDoorRefusesAndTheBlueKeyIsShown) {
    GameRun run = RunGame({"--headless", "--scene", "KeysAndDoors", "--frames", "330"}, Script());
    ExpectCleanRun(run);
    EXPECT_EQ(run.LogCount("Added Key: Red"), 1);
    EXPECT_EQ(run.LogCount("Added Key: Blue"), 1);
    EXPECT_EQ(run.LogCount("Added Key: Green"), 0);
    const auto* holder = run.Component("Player", "KeyHolder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ((*holder)["keyList"], nlohmann::json::array({2}));
    EXPECT_EQ(DoorState(run, "RedDoor"), "Open");
    EXPECT_EQ(DoorState(run, "GreenDoor"), "Closed");
    EXPECT_EQ((*run.Component("Doors/GreenDoor", "Animator"))["transitionCount"], 2) << "refused once, then shut";
    EXPECT_EQ(run.Entity("Keys/RedKey"), nullptr);
    EXPECT_NE(run.Entity("Keys/GreenKey"), nullptr);
    // One icon, blue, centred.
    int icons = 0;
    for (const auto& e : run.dump["entities"])
        if (e["path"] == "UI/KeyPanel/container/keyTemplate" && e["active"] == true) {
            ++icons;
            for (const auto& c : e["components"]) {
                if (c["type"] == "RectTransform") {
                    EXPECT_EQ(c["fields"]["anchoredPosition"][0], 0.0);
                }
            }
        }
    EXPECT_EQ(icons, 1);
    const auto* container = run.Component("UI/KeyPanel/container", "RectTransform");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ((*container)["anchoredPosition"], nlohmann::json::array({0.0, -234.0}));
}

TEST(KeysAndDoorsScene, ThePlayerCollectsAllThreeKeysOpensEveryDoorAndReachesTheExit) {
    std::filesystem::path shotFile =
        std::filesystem::temp_directory_path() / ("mothership-keys-" + std::to_string(::getpid()) + ".png");
    GameRun run = RunGame(
        {"--headless", "--scene", "KeysAndDoors", "--frames", "840", "--screenshot", shotFile.string()}, Script());
    ExpectCleanRun(run);
    for (const char* line : {"Added Key: Red", "Added Key: Blue", "Added Key: Green"}) EXPECT_EQ(run.LogCount(line), 1);
    for (const char* door : {"RedDoor", "GreenDoor", "BlueDoor"}) EXPECT_EQ(DoorState(run, door), "Open") << door;
    const auto* holder = run.Component("Player", "KeyHolder");
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE((*holder)["keyList"].empty()) << "every key was used on its door";
    const auto* player = run.Entity("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_GT((*player)["position"][0].get<float>(), 70.0f) << "through the blue door";
    // Open doors stay up in the wall above their doorway.
    EXPECT_GT((*run.Entity("Doors/BlueDoor"))["position"][1].get<float>(), 15.0f);

    std::string error;
    Image shot = Image::LoadPng(shotFile.string(), &error);
    std::filesystem::remove(shotFile);
    ASSERT_FALSE(shot.empty()) << error;
    // No door is left in a doorway: along the corridor's middle row no pixel is a door's strong colour.
    int doorPixels = 0;
    for (int x = 0; x < shot.width(); ++x) {
        Rgba8 p = shot.GetPixel(x, shot.height() / 2 + 20);
        doorPixels += (p.b > 200 && p.r < 120) || (p.g > 200 && p.r < 120 && p.b < 120);
    }
    EXPECT_EQ(doorPixels, 0);
}

// Walking into an open doorway a little off its middle, the player meets the wall's corner above it: the
// player must slide around it and through, not stick there however long the key is held.
TEST(KeysAndDoorsScene, AWalkOffTheDoorwaysMiddleSlidesAroundTheCornerAndThrough) {
    GameRun run =
        RunGame({"--headless", "--scene", "KeysAndDoors", "--frames", "640"}, Script("KeysAndDoorsOffCentre.input"));
    ExpectCleanRun(run);
    EXPECT_EQ(DoorState(run, "RedDoor"), "Open");
    EXPECT_EQ(run.LogCount("Added Key: Green"), 1) << "the key behind the red door was reached";
    EXPECT_EQ(DoorState(run, "GreenDoor"), "Open");
    const auto* player = run.Entity("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_GT((*player)["position"][0].get<float>(), 24.0f) << "through the green doorway";
    EXPECT_NE(DoorState(run, "BlueDoor"), "Open") << "no blue key: the blue door stays shut";
}

}  // namespace
}  // namespace ms::test
