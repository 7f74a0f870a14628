#pragma once
// A small body-part library for the kit's tests, built as JSON so that loader tests can break it field by
// field. Parts: Body, Head, FootL, FootR, HandR, Weapon, MuzzleFlash. Every animation runs at 10 frames per
// second, so frame k starts at k / 10 s.
//   types "Idle", "Walk" (looping, 2 and 4 frames), "Punch" (4 frames, one-shot, "HIT" on frame 2) and
//   "Attack" (Body and Head only, 3 frames, looping); each direction's animation is NAME_DIRECTION and
//   places the Body at x = the direction's index, so a test can tell directions apart;
//   single "Jump" (one-shot, 3 frames); weapon animations "AimRight"/"AimLeft" (looping) and
//   "ShootRight"/"ShootLeft" (one-shot, 3 frames) posing HandR, Weapon and MuzzleFlash about the pivot (0,
//   5).

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/bodyparts/Direction.h"
#include "platform/bodyparts/UnitLibraryLoader.h"

namespace ms::test {

inline nlohmann::json Pose(float x, float y, int order, const char* rect = "Box") {
    return {{"pos", {x, y}}, {"order", order}, {"rect", rect}};
}

inline nlohmann::json TestUnitsJson() {
    using nlohmann::json;
    json root;
    root["sheet"] = {{"width", 64},
                     {"height", 64},
                     {"pixelsPerUnit", 16},
                     {"rects", {{"Box", {0, 0, 16, 16}}, {"Gun", {16, 0, 32, 8}}, {"Flash", {0, 16, 16, 16}}}}};
    root["parts"] = {"Body", "Head", "FootL", "FootR", "HandR", "Weapon", "MuzzleFlash"};
    json animations = json::object();
    json types = json::object();
    auto addType = [&](const std::string& type, int frameCount, bool loop, bool bodyOnly, bool hit) {
        for (int d = 0; d < kDirectionCount; ++d) {
            std::string name = type + "_" + std::string(kDirectionNames[static_cast<size_t>(d)]);
            json frames = json::array();
            for (int f = 0; f < frameCount; ++f) {
                json parts = {{"Body", Pose(static_cast<float>(d), 5.0f + 0.1f * f, 0)},
                              {"Head", Pose(static_cast<float>(d), 9.0f, 1)}};
                if (!bodyOnly) {
                    parts["FootL"] = Pose(-1.0f, 0.5f + f, -1);
                    parts["FootR"] = Pose(1.0f, 0.5f - f, -1);
                    parts["HandR"] = Pose(2.0f + f, 5.0f, 2);
                }
                json frame = {{"parts", parts}};
                if (hit && f == 2) frame["triggers"] = {"HIT"};
                frames.push_back(frame);
            }
            animations[name] = {{"fps", 10}, {"loop", loop}, {"frames", frames}};
            types[type][std::string(kDirectionNames[static_cast<size_t>(d)])] = name;
        }
    };
    addType("Idle", 2, true, false, false);
    addType("Walk", 4, true, false, false);
    addType("Punch", 4, false, false, true);
    addType("Attack", 3, true, true, false);
    json jump = json::array();
    for (int f = 0; f < 3; ++f) jump.push_back({{"parts", {{"Body", Pose(0, 5.0f + f, 0)}}}});
    animations["Jump"] = {{"fps", 10}, {"loop", false}, {"frames", jump}};
    // The weapon points along +x (right) or -x (left) from the pivot, the muzzle at the pivot's height.
    auto weapon = [&](const std::string& name, float side, int frameCount, bool loop) {
        json frames = json::array();
        for (int f = 0; f < frameCount; ++f) {
            float recoil = loop ? 0.0f : -0.3f * static_cast<float>(frameCount - 1 - f);
            json muzzle = Pose(side * (7.0f + recoil), 5.0f, 4, "Flash");
            muzzle["hidden"] = loop || f > 0;
            frames.push_back(
                {{"parts",
                  {{"HandR", Pose(side * (2.0f + recoil), 4.5f, 3)},
                   {"Weapon",
                    {{"pos", {side * (4.5f + recoil), 5.0f}}, {"order", 2}, {"rect", "Gun"}, {"flipX", side < 0}}},
                   {"MuzzleFlash", muzzle}}}});
        }
        animations[name] = {{"fps", 10}, {"loop", loop}, {"pivot", {0, 5}}, {"frames", frames}};
    };
    weapon("AimRight", 1.0f, 1, true);
    weapon("AimLeft", -1.0f, 1, true);
    weapon("ShootRight", 1.0f, 3, false);
    weapon("ShootLeft", -1.0f, 3, false);
    root["animations"] = animations;
    root["types"] = types;
    return root;
}

inline std::shared_ptr<UnitLibrary> TestUnits() {
    UnitLibraryLoadResult r = ParseUnitLibrary(TestUnitsJson().dump(), "test/units.json");
    EXPECT_TRUE(r) << r.error;
    return r.library;
}

}  // namespace ms::test
