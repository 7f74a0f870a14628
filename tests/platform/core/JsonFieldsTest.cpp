/*
 * Tests saving and loading records as JSON through a single Fields method per type, which a writer
 * or a reader visits. The sample record nests other records and lists, so that problem reports
 * have to give a full path. Its members have defaults, and the tests rely on them: a field that is
 * absent or wrong must leave the default in place. Later tests cover the hooks that take over
 * reports and references, and documents that cannot be parsed or loaded.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/core/Files.h"
#include "platform/core/HexColor.h"
#include "platform/core/JsonDocument.h"
#include "platform/core/JsonFieldReader.h"
#include "platform/core/JsonFieldWriter.h"

namespace ms {
namespace {

// A save-file-like record: plain fields, a nested record and a list of records.
struct Part {
    std::string name;
    Color colour = Color::White();
    float mass = 1.0f;
    void Fields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("colour", colour);
        v.Field("mass", mass);
    }
    // Lets a test compare whole records, so a new member is compared without touching the tests,
    // and a round trip fails if Fields leaves it out.
    bool operator==(const Part&) const = default;
};

struct Stats {
    int kills = 0;
    double seconds = 0.0;
    void Fields(FieldVisitor& v) {
        v.Field("kills", kills);
        v.Field("seconds", seconds);
    }
    bool operator==(const Stats&) const = default;
};

struct SaveRecord {
    bool finished = false;
    int level = 1;
    std::string player = "nobody";
    Vec2 spawn{0, 0};
    Vec3 camera{0, 0, -10};
    Stats stats;
    std::vector<Part> parts;
    std::vector<float> scores;
    void Fields(FieldVisitor& v) {
        v.Field("finished", finished);
        v.Field("level", level);
        v.Field("player", player);
        v.Field("spawn", spawn);
        v.Field("camera", camera);
        v.Field("stats", stats);
        v.Field("parts", parts);
        v.Field("scores", scores);
    }
    bool operator==(const SaveRecord&) const = default;
};

// Text that does not parse fails the calling test and returns a record of defaults. Where
// "problems" is given, its old content is replaced, so one list can serve several reads.
SaveRecord Read(const std::string& text, std::vector<std::string>* problems = nullptr) {
    std::string error;
    auto doc = JsonDocument::Parse(text, "save.txt", &error);
    EXPECT_TRUE(doc) << error;
    SaveRecord record;
    if (!doc) return record;
    JsonFieldReader reader(*doc);
    record.Fields(reader);
    if (problems) *problems = reader.problems();
    return record;
}

TEST(JsonFields, WhatTheWriterWritesTheReaderReadsBack) {
    SaveRecord saved;
    saved.finished = true;
    saved.level = 7;
    // The quotes have to be escaped by the writer and restored by the reader.
    saved.player = "Ripley \"R\"";
    saved.spawn = {1.5f, -2};
    // These numbers are exact in binary, so the loaded record can be compared with == and no
    // tolerance.
    saved.camera = {3, 4, -12};
    saved.stats = {12, 95.25};
    saved.parts = {{"arm", {1, 0.5f, 0, 1}, 2.5f}, {"leg", {0, 0, 1, 0.5f}, 4}};
    saved.scores = {10, 20.5f};
    JsonFieldWriter writer;
    saved.Fields(writer);
    std::vector<std::string> problems;
    // Line breaks and indentation must not change what is read, so both forms go through the same
    // check.
    for (int indent : {-1, 2}) {
        SaveRecord loaded = Read(writer.Text(indent), &problems);
        EXPECT_EQ(loaded, saved) << writer.Text(indent);
        EXPECT_TRUE(problems.empty());
    }
    EXPECT_EQ(writer.Text().find('\n'), std::string::npos) << "a negative indent writes one line";
}

TEST(JsonFields, MissingFieldsKeepTheirValuesAndNonFiniteNumbersAreWrittenAsNull) {
    SaveRecord loaded = Read(R"({"level": 3})");
    SaveRecord expected;
    expected.level = 3;
    EXPECT_EQ(loaded, expected);

    // JSON has no NaN or infinity, and null keeps the text valid for any parser.
    struct Odd {
        float nan = std::nanf("");
        double inf = 1.0 / 0.0;
        void Fields(FieldVisitor& v) {
            v.Field("nan", nan);
            v.Field("inf", inf);
        }
    } odd;
    JsonFieldWriter writer;
    odd.Fields(writer);
    // The keys come out sorted by name, not in the order Fields visits them: "inf" stands before
    // "nan".
    EXPECT_EQ(writer.Text(), R"({"inf":null,"nan":null})");
}

TEST(JsonFields, WrongFieldsAreReportedWithTheSourceAndTheirPathAndKeepTheirValues) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // The large numbers catch careless narrowing. 4294967297 is 2^32 + 1 and cut to 32 bits would
    // be 1, which is also the default of "level", so only the report shows the error.
    // 18446744073709551615 is 2^64 - 1 and would turn into -1 as a signed number. -1e39 fits a
    // double but not a float, whose limit is about 3.4e38.
    const Case cases[] = {
        {R"({"level": "high"})", "save.txt: level: expected a whole number"},
        {R"({"finished": "yes"})", "save.txt: finished: expected true or false"},
        {R"({"player": 5})", "save.txt: player: expected a string"},
        {R"({"spawn": [1]})", "save.txt: spawn: expected a list of 2 numbers"},
        {R"({"camera": [1, 2, "x"]})", "save.txt: camera: expected a list of 3 numbers"},
        {R"({"stats": {"kills": 1, "seconds": "long"}})", "save.txt: stats.seconds: expected a number"},
        {R"({"stats": 4})", "save.txt: stats: expected an object"},
        {R"({"parts": {}})", "save.txt: parts: expected a list"},
        {R"({"parts": [{"name": "a"}, {"name": "b", "mass": true}]})", "save.txt: parts[1].mass: expected a number"},
        {R"({"parts": [{"colour": "#12345"}]})",
         "save.txt: parts[0].colour: expected a colour like \"#ff8800\" or [r, g, b, a]"},
        {R"({"scores": [1, "two", 3]})", "save.txt: scores[1]: expected a number"},
        {R"({"level": 4294967297})", "save.txt: level: expected a whole number from -2147483648 to 2147483647"},
        {R"({"level": -2147483649})", "save.txt: level: expected a whole number from -2147483648 to 2147483647"},
        {R"({"level": 18446744073709551615})",
         "save.txt: level: expected a whole number from -2147483648 to 2147483647"},
        {R"({"level": 1e300})", "save.txt: level: expected a whole number from -2147483648 to 2147483647"},
        {R"({"parts": [{"mass": 1e300}]})", "save.txt: parts[0].mass: expected a number within a float's range"},
        {R"({"spawn": [1, -1e39]})", "save.txt: spawn: expected a list of 2 numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> problems;
        SaveRecord loaded = Read(c.text, &problems);
        // One mistake gives exactly one report: the good entries beside a bad one, such as the 1
        // and 3 around "two", add nothing.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0], c.problem);
        // Both fields still have their defaults, whether they were the wrong field or not
        // mentioned at all.
        EXPECT_EQ(loaded.level, 1);
        EXPECT_EQ(loaded.player, "nobody");
    }
}

TEST(JsonFields, ColoursReadAsListsOrHexTextInsideListsToo) {
    struct Palette {
        std::vector<Color> colours;
        void Fields(FieldVisitor& v) { v.Field("colours", colours); }
    } palette;
    auto doc = JsonDocument::Parse(R"({"colours": ["#ff8800", [0, 1, 0], [0, 0, 1, 0.5], "#00000080"]})", "p.json");
    ASSERT_TRUE(doc);
    JsonFieldReader reader(*doc);
    palette.Fields(reader);
    EXPECT_TRUE(reader.problems().empty());
    ASSERT_EQ(palette.colours.size(), 4u);
    EXPECT_EQ(palette.colours[0], HexColor(0xff8800));
    // A list of three numbers leaves alpha at 1; the next entry gives its own.
    EXPECT_EQ(palette.colours[1], (Color{0, 1, 0, 1}));
    EXPECT_EQ(palette.colours[2], (Color{0, 0, 1, 0.5f}));
    // The last two hex digits are the alpha, 0x80 = 128 of 255.
    EXPECT_EQ(palette.colours[3], HexColor(0x000000, 128 / 255.0f));
}

TEST(JsonFields, ReportsGoToTheHookAndReferencesNeedOne) {
    struct Linked {
        Ref<Entity> target;
        void Fields(FieldVisitor& v) { v.Field("target", target); }
    } linked;
    auto doc = JsonDocument::Parse(R"({"target": "Marine/Arm"})", "linked.json");
    ASSERT_TRUE(doc);
    std::vector<std::string> lines;
    JsonReadHooks toLines;
    // With a report hook set, the reader hands each line to it and its own problem list stays
    // empty.
    toLines.report = [&](const std::string& line) { lines.push_back(line); };
    // The third argument is put in front of every path, so the field is reported as "Top.target".
    JsonFieldReader plain(*doc, toLines, "Top");
    linked.Fields(plain);
    EXPECT_TRUE(plain.problems().empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "linked.json: Top.target: references to other objects cannot be read here");

    std::string seenPath, seenWhere;
    JsonReadHooks keepRefs;
    // The hook gets the slot, the text from the document and the path of the field, and does the
    // linking itself. The reader then has no problem to report.
    keepRefs.reference = [&](RefSlot, const std::string& path, const std::string& where) {
        seenPath = path;
        seenWhere = where;
    };
    JsonFieldReader withRefs(*doc, keepRefs);
    linked.Fields(withRefs);
    EXPECT_TRUE(withRefs.problems().empty());
    EXPECT_EQ(seenPath, "Marine/Arm");
    // Without a third argument the path starts at the field itself.
    EXPECT_EQ(seenWhere, "target");
}

TEST(JsonFields, TextThatIsNotJsonIsAReportNotACrash) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Positions count from 1 and may lie just past the end: the first text has 10 bytes and breaks
    // off at byte 11. 1e400 is well formed but too large, so its message gives no byte position.
    const Case cases[] = {
        {R"({"level": )", "save.txt: invalid JSON at byte 11"},
        {"", "save.txt: invalid JSON at byte 1"},
        {R"({"level": 1e400})", "save.txt: invalid JSON ("},  // too large for a double: not a parse error
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(JsonDocument::Parse(c.text, "save.txt", &error));
        // True only if the message starts with the expected text; what the parser adds after it is
        // left open.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(JsonFields, DocumentsLoadFromFiles) {
    auto dir = std::filesystem::temp_directory_path() / ("mothership-jsonfields-" + std::to_string(::getpid()));
    // The folder does not exist yet, so WriteFileAtomic has to create it.
    ASSERT_TRUE(WriteFileAtomic(dir / "save.txt", R"({"level": 4, "parts": [{"name": "eye"}]})"));
    std::string error;
    // The second argument is the name used in messages, which keeps the temporary path out of
    // them.
    auto doc = JsonDocument::Load(dir / "save.txt", "save.txt", &error);
    ASSERT_TRUE(doc) << error;
    EXPECT_TRUE(doc->IsObject());
    EXPECT_FALSE(doc->IsList());
    EXPECT_EQ(doc->source(), "save.txt");
    SaveRecord record;
    JsonFieldReader reader(*doc);
    record.Fields(reader);
    EXPECT_EQ(record.level, 4);
    ASSERT_EQ(record.parts.size(), 1u);
    EXPECT_EQ(record.parts[0].name, "eye");
    EXPECT_FALSE(JsonDocument::Load(dir / "absent.txt", "absent.txt", &error));
    // "error" is shared with the load above, so this also shows that a failed load sets it.
    EXPECT_EQ(error, "absent.txt: cannot be read");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ms
