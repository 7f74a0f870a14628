// Save files: numbering, overwriting, the most recent file, records as JSON, unsafe names, bad files.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>

#include "platform/core/Files.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/Harness.h"
#include "ui/SaveSystem.h"

namespace ms {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Saves text and records through `SaveSystem` and checks names, contents, file times and log lines
// against the files on disk. `Profile` is the record used: its `Fields` passes each member to a
// visitor under a name, and one list serves both saving and loading. The fixture gives each test
// an engine with its own data folder, and its helpers write files or set their times without going
// through `SaveSystem`. A refused name or unreadable record gives an empty result and a log line,
// while a file system failure throws.
struct Profile {
    struct Ship {
        // The default differs from 0, so a test can tell a missing field from one read as zero.
        int lives = 3;
        void Fields(FieldVisitor& v) { v.Field("lives", lives); }
    };
    int level = 0;
    float speed = 0.0f;
    bool alive = false;
    std::string name;
    std::vector<int> scores;
    Vec3 spot;
    Color tint = Color::White();
    Ship ship;

    // These names are the JSON keys and also appear in error messages, as in "ship.lives".
    // Renaming one makes older files fall back to the member's default.
    void Fields(FieldVisitor& v) {
        v.Field("level", level);
        v.Field("speed", speed);
        v.Field("alive", alive);
        v.Field("name", name);
        v.Field("scores", scores);
        v.Field("spot", spot);
        v.Field("tint", tint);
        v.Field("ship", ship);
    }
};

class SaveSystemTest : public ::testing::Test {
protected:
    static test::EngineOptions Bare() {
        test::EngineOptions o;
        return o;
    }
    fs::path Folder() const { return engine.dataDir() / "Saves"; }
    // The error_code form gives an empty set for a folder that does not exist, where the plain
    // form would throw.
    std::set<std::string> FilesIn(const fs::path& dir) const {
        std::set<std::string> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir, ec)) out.insert(e.path().filename().string());
        return out;
    }
    // Goes around `SaveSystem`, so tests can create files with suffixes it ignores. A failed
    // ASSERT leaves this helper but not the test that called it.
    void Write(const std::string& file, const std::string& text) {
        ASSERT_TRUE(WriteFileAtomic(Folder() / file, text));
    }
    // Sets the modification time outright, so the order of files does not depend on how fast they
    // were written.
    void Touch(const std::string& file, fs::file_time_type time) { fs::last_write_time(Folder() / file, time); }

    test::EngineHarness engine{Bare()};
};

TEST_F(SaveSystemTest, TheFolderIsTheDataFolderWithSaves) {
    EXPECT_EQ(SaveSystem::SAVE_FOLDER(), (engine.dataDir() / "Saves").string() + "/");
    // Asking for the folder's name must not create it; that is left to `Init`.
    EXPECT_FALSE(fs::exists(Folder()));
    EXPECT_FALSE(SaveSystem::IsInit());
    SaveSystem::Init();
    EXPECT_TRUE(SaveSystem::IsInit());
    EXPECT_TRUE(fs::is_directory(Folder()));
}

// Without a name, "save" is used, and the first numbered file is save_2: there is no save_1.
TEST_F(SaveSystemTest, SaveObjectNumbersNewFiles) {
    Profile p;
    EXPECT_EQ(SaveSystem::SaveObject(p), "save");
    EXPECT_EQ(SaveSystem::SaveObject(p), "save_2");
    EXPECT_EQ(SaveSystem::SaveObject(p), "save_3");
    EXPECT_EQ(FilesIn(Folder()), (std::set<std::string>{"save.txt", "save_2.txt", "save_3.txt"}));
}

// With false as the last argument an existing file is kept and a free name is returned. The gap at
// x_2 is filled first; then x_2 and x_3 are both taken, so the next is x_4.
TEST_F(SaveSystemTest, TheFirstFreeNumberIsTaken) {
    SaveSystem::Save("x", "one", true);
    SaveSystem::Save("x_3", "three", true);
    EXPECT_EQ(SaveSystem::Save("x", "two", false), "x_2");
    EXPECT_EQ(SaveSystem::Load("x_2"), "two");
    EXPECT_EQ(SaveSystem::Save("x", "four", false), "x_4");
    EXPECT_EQ(SaveSystem::Load("x"), "one");
}

TEST_F(SaveSystemTest, OverwritingLeavesOneFileWithTheNewText) {
    SaveSystem::Save("slot", "first", true);
    SaveSystem::Save("slot", "second", true);
    EXPECT_EQ(FilesIn(Folder()), std::set<std::string>{"slot.txt"});
    EXPECT_EQ(SaveSystem::Load("slot"), "second");
}

TEST_F(SaveSystemTest, TextComesBackUnchanged) {
    // Mixed line endings, a tab, quotes and bytes above 0x7F: a conversion of newlines or
    // characters on the way would show up as a difference.
    const std::string text = "line one\nline two\r\n\ttabbed \"quoted\" \xC4\x8D\xC4\x87 \xF0\x9F\x9A\x80\n";
    SaveSystem::Save("notes", text, true);
    EXPECT_EQ(SaveSystem::Load("notes"), text);
}

TEST_F(SaveSystemTest, NothingForNamesNeverSaved) {
    EXPECT_EQ(SaveSystem::Load("never"), std::nullopt);
    EXPECT_EQ(SaveSystem::LoadObject<Profile>("never"), std::nullopt);
    EXPECT_EQ(SaveSystem::LoadMostRecentFile(), std::nullopt);
    EXPECT_EQ(SaveSystem::LoadMostRecentObject<Profile>(), std::nullopt);
    EXPECT_TRUE(engine.log().lines.empty()) << "a missing file is not an error";
}

TEST_F(SaveSystemTest, TheMostRecentFileWinsWithinOneSecond) {
    SaveSystem::Init();
    Write("a.txt", "a");
    Write("b.txt", "b");
    Write("c.txt", "c");
    // The three times lie within 600 ms, so comparing whole seconds could not be relied on to tell
    // them apart.
    auto t0 = fs::file_time_type::clock::now() - 10s;
    Touch("a.txt", t0 + 100ms);
    Touch("b.txt", t0 + 700ms);
    Touch("c.txt", t0 + 300ms);
    EXPECT_EQ(SaveSystem::LoadMostRecentFile(), "b");
    // Now c is newer than b by one microsecond, so rounding to milliseconds would not do either.
    Touch("c.txt", t0 + 700ms + 1us);
    EXPECT_EQ(SaveSystem::LoadMostRecentFile(), "c");
    ASSERT_EQ(SaveSystem::ListSaveFiles().size(), 3u);
    EXPECT_EQ(SaveSystem::ListSaveFiles().front().name, "c");
}

TEST_F(SaveSystemTest, OnEqualTimesTheFileListedFirstStays) {
    SaveSystem::Init();
    for (const char* name : {"p", "q", "r", "s"}) Write(std::string(name) + ".txt", name);
    auto t = fs::file_time_type::clock::now() - 5s;
    for (const char* name : {"p", "q", "r", "s"}) Touch(std::string(name) + ".txt", t);
    // The order of a directory listing is unspecified, so the expected winner is read from the
    // folder itself. With equal times, a later entry must not replace an earlier one.
    std::string first = fs::directory_iterator(Folder())->path().stem().string();
    EXPECT_EQ(SaveSystem::LoadMostRecentFile(), first);
    EXPECT_EQ(SaveSystem::ListSaveFiles().front().name, first);
}

TEST_F(SaveSystemTest, OtherSuffixesAreIgnored) {
    SaveSystem::Init();
    Write("real.txt", "real");
    // The one real save is made a minute older than the rest, so another file would win if it were
    // counted. The suffix is matched by case: "newer.TXT" is left out.
    auto old = fs::file_time_type::clock::now() - 60s;
    Touch("real.txt", old);
    for (const char* other : {"newer.json", "newer.txt.bak", "newer.TXT", "newer.txt.tmp", "newer.txt.corrupt", "txt"})
        Write(other, "wrong");
    // The name fits but it is a folder, so it must not be listed as a save.
    fs::create_directory(Folder() / "folder.txt");
    EXPECT_EQ(SaveSystem::LoadMostRecentFile(), "real");
    ASSERT_EQ(SaveSystem::ListSaveFiles().size(), 1u);
    fs::remove(Folder() / "real.txt");
    EXPECT_EQ(SaveSystem::LoadMostRecentFile(), std::nullopt);
}

TEST_F(SaveSystemTest, ARecordComesBackFieldByField) {
    Profile p;
    // The fractions used here are exact in binary, so they can be compared with plain equality
    // after the trip through text.
    p.level = -7;
    p.speed = 2.5f;
    p.alive = true;
    p.name = "Ripley \"R\" \xC5\xA1";
    p.scores = {100, 0, -3};
    p.spot = {1.5f, -2.0f, 3.25f};
    p.tint = {0.25f, 0.5f, 0.75f, 1.0f};
    p.ship.lives = 1;
    ASSERT_EQ(SaveSystem::SaveObject("profile", p, true), "profile");
    std::string text = *SaveSystem::Load("profile");
    // The whole record is one JSON object on one line; a line break in a string would have to be
    // escaped.
    EXPECT_EQ(text.find('\n'), std::string::npos) << "one line: " << text;
    EXPECT_EQ(text.front(), '{');

    auto back = SaveSystem::LoadObject<Profile>("profile");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, -7);
    EXPECT_EQ(back->speed, 2.5f);
    EXPECT_TRUE(back->alive);
    EXPECT_EQ(back->name, p.name);
    EXPECT_EQ(back->scores, p.scores);
    EXPECT_EQ(back->spot, p.spot);
    EXPECT_EQ(back->tint.b, 0.75f);
    EXPECT_EQ(back->ship.lives, 1);
    auto recent = SaveSystem::LoadMostRecentObject<Profile>();
    ASSERT_TRUE(recent);
    EXPECT_EQ(recent->scores, p.scores);
}

// Lets files outlive changes to the record: a key that is no longer known is skipped, a missing
// one leaves the default, and neither is logged.
TEST_F(SaveSystemTest, MissingFieldsKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    SaveSystem::Save("old", R"({"level": 4, "retired": true})", true);
    auto p = SaveSystem::LoadObject<Profile>("old");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->level, 4);
    EXPECT_EQ(p->ship.lives, 3);
    EXPECT_TRUE(engine.log().lines.empty());
}

TEST_F(SaveSystemTest, AFileThatCannotBeParsedGivesNoRecordAndIsNamed) {
    struct Row {
        const char* text;
        const char* problem;
    };
    // Each row pairs a text with the part of the message that must be logged. 4294967296 is 2^32,
    // which would become 0 if cut to 32 bits. 1e400 does not fit a double and fails as JSON, while
    // 1e300 does fit and fails the field's own range. List positions count from 0, so "x" is at
    // scores[1].
    const Row rows[] = {
        {"not json at all", "invalid JSON"},
        {"", "invalid JSON"},
        {"[1, 2]", "not a JSON object"},
        {R"({"level": "high"})", "level: expected a whole number"},
        {R"({"level": 4294967296})", "level: a whole number from -2147483648 to 2147483647 was expected"},
        {R"({"level": 1e400})", "invalid JSON"},
        {R"({"speed": 1e300})", "speed: a number from -1e9 to 1e9 was expected"},
        {R"({"scores": [1, "x", 3]})", "scores[1]: expected a whole number"},
        {R"({"scores": 5})", "scores: expected a list"},
        {R"({"ship": {"lives": "many"}})", "ship.lives: expected a whole number"},
        {R"({"spot": [1, 2]})", "spot: expected a list of 3 numbers"},
        {R"({"alive": "yes"})", "alive: expected true or false"},
        {R"({"name": 5})", "name: expected a string"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // Cleared for each row, so the count of one below means this load alone wrote exactly one
        // line.
        engine.log().lines.clear();
        SaveSystem::Save("bad", r.text, true);
        EXPECT_EQ(SaveSystem::LoadObject<Profile>("bad"), std::nullopt);
        ASSERT_EQ(engine.log().lines.size(), 1u);
        const std::string& line = engine.log().lines[0];
        EXPECT_NE(line.find((Folder() / "bad.txt").string()), std::string::npos) << line;
        EXPECT_NE(line.find(r.problem), std::string::npos) << line;
        // Its bytes are kept aside, out of the way of the next load.
        EXPECT_EQ(ReadFile(Folder() / "bad.txt.corrupt"), std::string(r.text));
        // The file has been moved, not copied, so the name is free for the next row, whose own
        // damaged text then takes the place of this one in bad.txt.corrupt.
        EXPECT_FALSE(fs::exists(Folder() / "bad.txt"));
        EXPECT_EQ(SaveSystem::LoadMostRecentFile(), std::nullopt);
    }
}

TEST_F(SaveSystemTest, UnsafeNamesAreRefusedAndNothingIsWritten) {
    // An absolute name of our own, so that other tests' files in the temporary folder do not matter.
    const fs::path absolute = engine.dataDir().parent_path() / (engine.dataDir().filename().string() + "-abs");
    // Empty names, path separators of both kinds, parent steps, a drive prefix, control characters
    // and a name of 201 characters. The length 8 is given for the one with a zero byte, since a
    // plain literal would end at "nul".
    const std::string unsafe[] = {
        "",          "../escape",       "..",
        "a/b",       absolute.string(), "a\\b",
        "C:evil",    "sub/../x",        std::string("nul\0byte", 8),
        "tab\tname", "line\nbreak",     std::string(201, 'n'),
    };
    SaveSystem::Init();
    // Taken after `Init`, so the Saves folder is already in it and a difference later means that
    // something was written beside it.
    auto outside = FilesIn(engine.dataDir());
    for (const std::string& name : unsafe) {
        SCOPED_TRACE(name);
        engine.log().lines.clear();
        EXPECT_EQ(SaveSystem::Save(name, "x", true), std::nullopt);
        EXPECT_EQ(SaveSystem::Save(name, "x", false), std::nullopt);
        EXPECT_EQ(SaveSystem::Load(name), std::nullopt);
        EXPECT_EQ(SaveSystem::LoadObject<Profile>(name), std::nullopt);
        // One line for each of the four calls above, loads as well as saves.
        ASSERT_EQ(engine.log().lines.size(), 4u);
        for (const std::string& line : engine.log().lines) EXPECT_NE(line.find("refused"), std::string::npos) << line;
    }
    EXPECT_TRUE(FilesIn(Folder()).empty());
    EXPECT_EQ(FilesIn(engine.dataDir()), outside);
    // The suffix is added here because a save under that name would have ended in .txt.
    EXPECT_FALSE(fs::exists(absolute.string() + ".txt"));
    // Names that merely look odd are fine.
    for (const std::string name : {"save.v2", ".hidden", "Ripley's ship", "\xC5\xA1"}) {
        EXPECT_EQ(SaveSystem::Save(name, "ok", true), name);
        EXPECT_EQ(SaveSystem::Load(name), "ok");
    }
}

TEST_F(SaveSystemTest, ALinkInTheFolderIsNotFollowed) {
    SaveSystem::Init();
    // The target exists and can be read, so the empty result below comes from the link and not
    // from a missing file.
    ASSERT_TRUE(WriteFileAtomic(engine.dataDir() / "secret.txt", "secret"));
    fs::create_symlink(engine.dataDir() / "secret.txt", Folder() / "link.txt");
    EXPECT_EQ(SaveSystem::Load("link"), std::nullopt);
    EXPECT_EQ(SaveSystem::LoadMostRecentFile(), std::nullopt);
    // For numbering, the link counts as a file in the way, so the new text goes to link_2 and
    // nothing is written through the link.
    EXPECT_EQ(SaveSystem::Save("link", "x", false), "link_2") << "the name is taken all the same";
}

TEST_F(SaveSystemTest, WritesLeaveNoTemporaryFileAndIgnoreAStaleOne) {
    SaveSystem::Init();
    // The leftover must not make the name "save" count as taken, which would give "save_2", and it
    // must be gone once the new save is complete.
    Write("save.txt.tmp", "half a sa");  // what a crash mid-write leaves
    EXPECT_EQ(SaveSystem::Save("save", "whole", false), "save");
    EXPECT_EQ(SaveSystem::Load("save"), "whole");
    EXPECT_EQ(FilesIn(Folder()), std::set<std::string>{"save.txt"});
}

TEST_F(SaveSystemTest, ANumberThatIsNotFiniteIsNotSaved) {
    Profile p;
    // JSON has no way to write NaN, so the record is turned down before a file is made, and the
    // log names the field at fault.
    p.speed = std::nanf("");
    EXPECT_EQ(SaveSystem::SaveObject(p), std::nullopt);
    EXPECT_TRUE(FilesIn(Folder()).empty());
    ASSERT_EQ(engine.log().lines.size(), 1u);
    EXPECT_NE(engine.log().lines[0].find("speed"), std::string::npos) << engine.log().lines[0];
}

TEST_F(SaveSystemTest, AFileSystemFailureReachesTheCaller) {
    SaveSystem::Init();
    // The file cannot take the place of a folder, and the entry inside shows afterwards that
    // nothing was cleared away to make room.
    fs::create_directory(Folder() / "slot.txt");  // a folder where the file should go
    fs::create_directory(Folder() / "slot.txt" / "keep");
    // Unlike a refused name, which gives an empty result, a failed write throws, so a caller has
    // to be ready for both.
    EXPECT_THROW(SaveSystem::Save("slot", "x", true), SaveFileError);
    EXPECT_TRUE(fs::is_directory(Folder() / "slot.txt" / "keep"));
}

TEST(SaveSystemEngines, EachEngineHasItsOwnFolder) {
    test::EngineOptions bare;
    std::string first;
    {
        // The inner block ends the first engine before the second one starts; just the folder's
        // name is kept for the comparison.
        test::EngineHarness a(bare);
        first = SaveSystem::SAVE_FOLDER();
        SaveSystem::Save("mine", "a", true);
        EXPECT_TRUE(SaveSystem::IsInit());
    }
    test::EngineHarness b(bare);
    EXPECT_NE(SaveSystem::SAVE_FOLDER(), first);
    // Must come before the `Load` below, which sets up the folder even though it finds nothing
    // there.
    EXPECT_FALSE(SaveSystem::IsInit());
    EXPECT_EQ(SaveSystem::Load("mine"), std::nullopt);
    EXPECT_TRUE(fs::is_directory(b.dataDir() / "Saves"));
}

}  // namespace
}  // namespace ms
