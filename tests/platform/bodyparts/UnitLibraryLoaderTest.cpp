/*
 * Checks how a body-part library is read from JSON text. Sound data must give rectangles, parts,
 * animations and types that can be looked up by name, while bad data must come back as a result
 * that tests false and carries an error text. The cases for bad fields each damage a fresh copy of
 * the shared test data, turn it back into text and parse that, so they run the same path as real
 * input. Lookups by an unknown name are checked too: the Find methods answer null, the others
 * throw.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/bodyparts/TestUnits.h"

namespace ms {
namespace {

using nlohmann::json;

TEST(UnitLibraryLoader, ReadsSheetPartsAnimationsAndTypes) {
    auto lib = test::TestUnits();
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->name, "test/units.json");
    EXPECT_EQ(lib->parts.size(), 7u);
    const SheetRect& gun = lib->rects[static_cast<size_t>(lib->FindRect("Gun"))];
    // UVs are fractions of the 64 x 64 sheet: 0.25 to 0.75 covers pixels 16 to 48, which is the
    // width of 32 used below, and 0.125 stands for 8 pixels.
    EXPECT_FLOAT_EQ(gun.uvMin.x, 0.25f);
    EXPECT_FLOAT_EQ(gun.uvMax.x, 0.75f);
    EXPECT_FLOAT_EQ(gun.uvMax.y, 0.125f);
    EXPECT_FLOAT_EQ(gun.worldSize.x, 2.0f);  // 32 pixels at 16 per unit

    const AnimationType& punch = lib->Type("Punch");
    EXPECT_EQ(punch.Get(Direction8::UpLeft).name, "Punch_UpLeft");
    const SingleAnimation& p = punch.Get(Direction8::Down);
    EXPECT_FALSE(p.loop);
    // Four frames of 0.1 s each. The duration counts the last frame in full, so it is 0.4 and not
    // the 0.3 at which that frame starts.
    EXPECT_FLOAT_EQ(p.duration(), 0.4f);
    ASSERT_EQ(p.frames[2].triggers.size(), 1u);
    EXPECT_EQ(p.frames[2].triggers[0], "HIT");
    EXPECT_TRUE(p.Poses(lib->Part("HandR")));
    EXPECT_FALSE(p.Poses(lib->Part("Weapon")));
    // The frame index comes first, the part second. Pose answers with a pointer, so the test stops
    // here on null rather than reading through it below.
    const PartPose* body = p.Pose(1, lib->Part("Body"));
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->position.y, 5.1f);
    EXPECT_FLOAT_EQ(body->size.x, 1.0f);  // the rectangle's size when none is given

    const SingleAnimation& aim = lib->Animation("AimLeft");
    EXPECT_EQ(aim.pivot, (Vec2{0, 5}));
    EXPECT_TRUE(aim.Pose(0, lib->Part("Weapon"))->flipX);
    EXPECT_TRUE(aim.Pose(0, lib->Part("MuzzleFlash"))->hidden);
}

TEST(UnitLibraryLoader, AMissingNameIsReportedWithTheFile) {
    auto lib = test::TestUnits();
    EXPECT_EQ(lib->FindType("Dance"), nullptr);
    EXPECT_EQ(lib->FindAnimation("Dance"), nullptr);
    // Written out instead of using EXPECT_THROW because the text is checked as well: it must hold
    // both the missing name and the file. FAIL is reached only when Type returns normally.
    try {
        lib->Type("Dance");
        FAIL() << "no exception";
    } catch (const MissingAnimation& e) {
        EXPECT_STREQ(e.what(), "no animation type \"Dance\" in test/units.json");
    }
    // EXPECT_THROW also accepts classes derived from the one named, so this shows only that
    // callers can catch the exception as MissingReference.
    EXPECT_THROW(lib->Animation("Dance_Down"), MissingReference);
    EXPECT_THROW(lib->Part("Tail"), MissingAnimation);
}

TEST(UnitLibraryLoader, BadDataNamesTheFileAndTheFieldAndNeverThrows) {
    struct Case {
        // Changes the parsed test data in place, leaving exactly one thing wrong so that the
        // message can be tied to it.
        std::function<void(json&)> breakIt;
        // The start of the expected error: file, then the path to the field, then the reason. List
        // positions in the path count from 0, so a part added to the seven existing ones is
        // parts[7].
        std::string message;
    };
    const Case cases[] = {
        {[](json& j) { j.erase("sheet"); }, "test/units.json: sheet: is missing"},
        {[](json& j) { j["sheet"]["width"] = 0; }, "test/units.json: sheet: width and height must be whole numbers"},
        {[](json& j) { j["sheet"]["height"] = 12.5; }, "test/units.json: sheet.height: must be a whole number"},
        {[](json& j) { j["sheet"]["pixelsPerUnit"] = -1; }, "test/units.json: sheet.pixelsPerUnit: must be above 0"},
        {[](json& j) {
             j["sheet"]["rects"]["Box"] = {0, 0, 16};
         },
         "test/units.json: sheet.rects.Box: must be [x, y, width, height]"},
        {[](json& j) {
             // Each number is fine alone, but x 60 plus width 16 ends at 76, past the sheet's
             // width of 64.
             j["sheet"]["rects"]["Box"] = {60, 0, 16, 16};
         },
         "test/units.json: sheet.rects.Box: lies outside the 64 x 64 sheet"},
        {[](json& j) { j["sheet"]["rects"]["Box"][1] = "top"; },
         "test/units.json: sheet.rects.Box[1]: must be a number"},
        {[](json& j) { j["parts"].push_back("Head"); }, "test/units.json: parts[7]: a second body part named \"Head\""},
        {[](json& j) { j["parts"][0] = ""; }, "test/units.json: parts[0]: must be a non-empty text"},
        {[](json& j) { j["animations"]["Jump"]["fps"] = 0; }, "test/units.json: animations.Jump.fps: must be above 0"},
        {[](json& j) { j["animations"]["Jump"]["loop"] = "yes"; },
         "test/units.json: animations.Jump.loop: must be true or false"},
        {[](json& j) { j["animations"]["Jump"]["frames"] = json::array(); },
         "test/units.json: animations.Jump.frames: must hold at least one frame"},
        {[](json& j) { j["animations"]["Jump"]["frames"][1]["parts"]["Tail"] = test::Pose(0, 0, 0); },
         "test/units.json: animations.Jump.frames[1].parts.Tail: no body part named \"Tail\""},
        {[](json& j) { j["animations"]["Jump"]["frames"][2]["parts"]["Body"]["rect"] = "Hed"; },
         "test/units.json: animations.Jump.frames[2].parts.Body.rect: no sheet rectangle named \"Hed\""},
        {[](json& j) { j["animations"]["Jump"]["frames"][0]["parts"]["Body"].erase("rect"); },
         "test/units.json: animations.Jump.frames[0].parts.Body.rect: is missing"},
        {[](json& j) { j["animations"]["Jump"]["frames"][0]["parts"]["Body"]["pos"] = {1}; },
         "test/units.json: animations.Jump.frames[0].parts.Body.pos: must be a pair [x, y]"},
        {[](json& j) {
             j["animations"]["Jump"]["frames"][0]["parts"]["Body"]["size"] = {1, -2};
         },
         "test/units.json: animations.Jump.frames[0].parts.Body.size: width and height must be above 0"},
        {[](json& j) { j["animations"]["Jump"]["frames"][0]["parts"]["Body"]["order"] = 1.5; },
         "test/units.json: animations.Jump.frames[0].parts.Body.order: must be a whole number"},
        {[](json& j) { j["animations"]["Jump"]["frames"][0]["parts"]["Body"]["rot"] = 1e300; },
         "test/units.json: animations.Jump.frames[0].parts.Body.rot: must be a finite number"},
        {[](json& j) {
             // nlohmann::json makes a list of these braces; it would make an object only if every
             // element were itself a pair starting with a text. The first trigger is valid, so the
             // error has to point at index 1.
             j["animations"]["Jump"]["frames"][0]["triggers"] = {"HIT", 3};
         },
         "test/units.json: animations.Jump.frames[0].triggers[1]: must be a non-empty text"},
        {[](json& j) { j["types"]["Walk"].erase("DownLeft"); }, "test/units.json: types.Walk.DownLeft: is missing"},
        {[](json& j) { j["types"]["Walk"]["Down"] = "Walk_Dwn"; },
         "test/units.json: types.Walk.Down: no animation named \"Walk_Dwn\""},
        {[](json& j) { j["types"]["Walk"]["Sideways"] = "Walk_Down"; },
         "test/units.json: types.Walk.Sideways: is not a direction"},
        {[](json& j) { j = json::array(); }, "test/units.json: (top level): must be an object"},
    };
    for (const Case& c : cases) {
        // A new copy for each case, otherwise the damage of one would still be there in the next
        // and could be reported first.
        json data = test::TestUnitsJson();
        c.breakIt(data);
        UnitLibraryLoadResult r = ParseUnitLibrary(data.dump(), "test/units.json");
        EXPECT_FALSE(r) << c.message;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" test; the error may go on after the expected part.
        EXPECT_EQ(r.error.rfind(c.message, 0), 0u) << "got: " << r.error << "\nwanted: " << c.message;
    }
}

TEST(UnitLibraryLoader, TextThatIsNotJsonOrAFileThatIsMissingIsReported) {
    // Text cut off in the middle, no text, a number beyond the range of a double (about 1.8e308),
    // and extreme nesting. For the number only "not" is required after the file name, which leaves
    // the exact wording of the reason open.
    const std::pair<std::string, std::string> cases[] = {
        {"{\"sheet\": ", "units.json: not valid JSON near byte"},
        {"", "units.json: not valid JSON near byte"},
        {"{\"sheet\": 1e400}", "units.json: not"},
        // Quoting a bad value recursed through every level: 100 000 nested lists overflowed the stack.
        {"{\"sheet\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
         "units.json: not readable JSON (lists"},
    };
    for (const auto& [text, message] : cases) {
        UnitLibraryLoadResult r = ParseUnitLibrary(text, "units.json");
        EXPECT_FALSE(r);
        EXPECT_EQ(r.error.rfind(message, 0), 0u) << r.error;
    }
    // The first argument is the place on disk, the second the name used in messages. The whole
    // error is compared, so the disk path must not appear in it.
    UnitLibraryLoadResult missing = LoadUnitLibraryFile("/nonexistent/units.json", "bodyparts/units.json");
    EXPECT_EQ(missing.error, "bodyparts/units.json: cannot be read");
}

}  // namespace
}  // namespace ms
