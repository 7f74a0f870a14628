/*
 * Checks that a good skeleton file is read into the right indices, durations and atlas
 * coordinates, and that a bad one is refused with a report that can be acted on. The good file is
 * the small skeleton shared by the runtime tests. The field faults are made by parsing that text
 * afresh and replacing or adding a single value, so each report can be traced to one cause. Faults
 * of the file as a whole, such as broken JSON or a missing file, are tried separately at the end.
 */
#include "platform/skeletal/SkeletonLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/platform/skeletal/TestSkeleton.h"

namespace ms {
namespace {

using nlohmann::json;

TEST(SkeletonLoader, ReadsBonesSlotsSkinsAndAnimations) {
    auto data = test::LoadTestSkeleton();
    ASSERT_TRUE(data);
    // The file says just "test.png"; the folder comes from the name given to the parser,
    // "skeletons/test.json".
    EXPECT_EQ(data->atlasImage, "skeletons/test.png");
    ASSERT_EQ(data->bones.size(), 3u);
    // Parents are kept as indices into the bone list: root is 0, arm is 1, and the hand hangs on
    // the arm.
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(data->bones[1].rotation, 90.0f);
    EXPECT_EQ(data->initialSkin, "A");
    ASSERT_NE(data->FindAnimation("swing"), nullptr);
    // "swing" states no duration, so the time of its last key, 1, is taken.
    EXPECT_FLOAT_EQ(data->FindAnimation("swing")->duration, 1.0f);
    EXPECT_FLOAT_EQ(data->FindAnimation("hide")->duration, 0.5f);  // explicit duration beats the last key
    const Skin* b = data->FindSkin("B");
    ASSERT_NE(b, nullptr);
    const RegionAttachment* gun = b->Find(data->FindSlot("gun"), data->FindAttachmentName("gun"));
    ASSERT_NE(gun, nullptr);
    // B's gun has the region (32, 0) 16 x 8 in a 64 x 32 atlas: 32 / 64 = 0.5, 48 / 64 = 0.75 and
    // 8 / 32 = 0.25.
    EXPECT_FLOAT_EQ(gun->uvMin.x, 0.5f);
    EXPECT_FLOAT_EQ(gun->uvMax.x, 0.75f);
    EXPECT_FLOAT_EQ(gun->uvMax.y, 0.25f);
}

struct BadCase {
    const char* pointer;  // where the fault is put into the good file
    const char* value;    // JSON text of the faulty value
    const char* message;  // what the report must say, after the file name
};

class SkeletonLoaderBadFile : public testing::TestWithParam<BadCase> {};

TEST_P(SkeletonLoaderBadFile, ReportsFileAndField) {
    const BadCase& c = GetParam();
    json doc = json::parse(test::kTestSkeletonJson);
    // Indexing with a JSON pointer creates a member that is not there yet, which is how the cases
    // for unknown bones, slots and timelines add their entry.
    doc[json::json_pointer(c.pointer)] = json::parse(c.value);
    SkeletonLoadResult r = ParseSkeletonData(doc.dump(), "skeletons/bad.json");
    EXPECT_FALSE(r);
    // rfind with start 0 can match at the very beginning only, so this asks whether the report
    // opens with the file name.
    EXPECT_EQ(r.error.rfind("skeletons/bad.json: ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
}

// Some faults are less plain than they look. "hand" does exist but comes after the arm, and a
// parent must come first. 1e300 fits a double but not a float. The region at x = 60 ends at 76,
// past the width of 64. Moving rotate key 0 to time 2 puts key 1, at time 1, out of order, so the
// report names key 1.
INSTANTIATE_TEST_SUITE_P(
    Faults, SkeletonLoaderBadFile,
    testing::Values(
        BadCase{"/bones/1/parent", R"("hips")", R"(bones[1].parent: no bone named "hips")"},
        BadCase{"/bones/1/parent", R"("hand")", R"(bones[1].parent: no bone named "hand" before this one)"},
        BadCase{"/bones/2/name", R"("arm")", R"(bones[2].name: a second bone named "arm")"},
        BadCase{"/bones/1/x", R"("1")", R"(bones[1].x: must be a number, not "1")"},
        BadCase{"/bones/1/rotation", "1e300", "bones[1].rotation: must be a finite number"},
        BadCase{"/slots/1/bone", R"("leg")", R"(slots[1].bone: no bone named "leg")"},
        BadCase{"/slots/1/attachment", R"("box")",
                R"(slots[1].attachment: no skin has an attachment "box" for slot "gun")"},
        BadCase{"/slots/0/color", "[1, 2, 0]", "slots[0].color[1]: must lie between 0 and 1"},
        BadCase{"/skins/A/barrel", R"({})", R"(skins.A.barrel: no slot named "barrel")"},
        BadCase{"/skins/A/gun/gun/region", "[60, 0, 16, 8]", "skins.A.gun.gun.region: lies outside the 64 x 32 atlas"},
        BadCase{"/skins/A/gun/gun/width", "false", "skins.A.gun.gun.width: must be a number"},
        BadCase{"/animations/swing/bones/leg", R"({})", R"(animations.swing.bones.leg: no bone named "leg")"},
        BadCase{"/animations/lift/slots/barrel", R"({})", R"(animations.lift.slots.barrel: no slot named "barrel")"},
        BadCase{"/animations/swing/bones/arm/rotate/0/time", "2",
                "animations.swing.bones.arm.rotate[1].time: keys must be in time order"},
        BadCase{"/animations/swing/bones/arm/rotate/1/angle", R"("ninety")",
                "animations.swing.bones.arm.rotate[1].angle: must be a number"},
        BadCase{"/animations/swing/bones/arm/turn", "[]", "animations.swing.bones.arm.turn: unknown bone timeline"},
        BadCase{"/animations/step/bones/arm/rotate/0/curve", R"("bezier")",
                "animations.step.bones.arm.rotate[0].curve: must be"},
        BadCase{"/animations/hide/slots/gun/attachment/0/name", R"("laser")",
                R"(no skin has an attachment "laser" for slot "gun")"},
        BadCase{"/skin", R"("C")", R"(skin: no skin named "C")"},
        BadCase{"/atlas/width", "0", "atlas: width and height must be whole numbers"},
        BadCase{"/defaultMix", "-0.5", "defaultMix: must not be negative"},
        BadCase{"/bones", "[]", "bones: must hold at least one bone"}));

TEST(SkeletonLoader, ReportsTextThatIsNotJsonAndFilesThatCannotBeRead) {
    SkeletonLoadResult r = ParseSkeletonData("{\"bones\": [", "skeletons/cut.json");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error.rfind("skeletons/cut.json: not valid JSON", 0), 0u) << r.error;

    // 1e400 is too large even for a double, so the JSON parser itself refuses it, unlike the 1e300
    // above, which parses and fails at its field.
    r = ParseSkeletonData(R"({"defaultMix": 1e400})", "skeletons/huge.json");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error.rfind("skeletons/huge.json: not valid JSON", 0), 0u) << r.error;

    r = ParseSkeletonData("[1, 2]", "skeletons/list.json");
    EXPECT_EQ(r.error, "skeletons/list.json: (top level): must be an object");

    // The first argument is the path to open, the second the name used in reports, so the path
    // does not appear in the error.
    r = LoadSkeletonFile("/nonexistent/marine.json", "skeletons/marine.json");
    EXPECT_EQ(r.error, "skeletons/marine.json: cannot be read");
}

}  // namespace
}  // namespace ms
