/*
 * Tests the random numbers, the preference store and the log, mostly without an engine. The store
 * tests share a fixture that gives each one a fresh folder and a captured log, and they judge the
 * store by the bytes on disk or by opening a second store on the same folder. They cover restarts,
 * damaged files, leftover temporary files and folders that can't be written. The last test runs an
 * engine to show that it saves changed preferences by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>
#include <fstream>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Random.h"
#include "tests/support/EngineHarness.h"

namespace ms::test {
namespace {

TEST(Random, FloatRangesIncludeBothEndsIntegerRangesExcludeTheTop) {
    Random r(7);
    // Each starts at the far end of the range, so the draws pull lo down and hi up.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        float v = r.Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // With even draws, about 200000 * 0.0001 = 20 values should fall this close to each end, so
    // missing them all is very unlikely. The fixed seed makes the outcome the same on every run.
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1.0f - 1e-4f);
    EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);

    // The values 1 to 12 index the array directly; slot 0 stays unused.
    int counts[13] = {};
    for (int i = 0; i < 120000; ++i) {
        int v = r.Range(1, 13);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 13);
        ++counts[v];
    }
    // Twelve values share 120000 draws, 10000 each. The spread of such a count is about 96, so the
    // margin of 600 leaves ample room.
    for (int v = 1; v < 13; ++v) EXPECT_NEAR(counts[v], 10000, 600) << v;
    // An empty range gives back its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    // With the top excluded, -3 is the only value that can come out.
    EXPECT_EQ(r.Range(-3, -2), -3);
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

struct PrefsFixture : ::testing::Test {
    // The process id keeps concurrent runs (two checkouts, two ctest runs) out of each other's folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("prefs-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Log log;
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Attached before a test opens a store, so messages written while loading are captured
        // too.
        log.AddSink(capture);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(PrefsFixture, AbsentKeysReadZeroAndValuesSurviveARestart) {
    {
        PreferenceStore p(dir, log);
        EXPECT_EQ(p.GetInt("score"), 0);
        p.SetInt("score", 300);
        p.SetInt("highscore", 1200);
        EXPECT_TRUE(p.Save());
    }
    PreferenceStore again(dir, log);
    EXPECT_EQ(again.GetInt("score"), 300);
    EXPECT_EQ(again.GetInt("highscore"), 1200);
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.tmp")) << "the temporary file is renamed over";
}

TEST_F(PrefsFixture, WriteReplacesTheFileWhole) {
    PreferenceStore p(dir, log);
    p.SetInt("aimStyle", 1);
    ASSERT_TRUE(p.Save());
    // A stale temporary file from an interrupted write must not leak into the result.
    std::ofstream(dir / "prefs.json.tmp") << "garbage";
    p.SetInt("aimStyle", 2);
    ASSERT_TRUE(p.Save());
    // Compares the whole text, so leftover garbage, a changed indent or a missing final newline
    // would all fail.
    EXPECT_EQ(ReadFile(dir / "prefs.json").value(), "{\n  \"aimStyle\": 2\n}\n");
}

TEST_F(PrefsFixture, CorruptFilesAreKeptAsideAndTheStoreStartsEmpty) {
    // Includes JSON that breaks off, a list where an object belongs, and values that are text, a
    // fraction or too large: 99999999999 is beyond 2147483647, the top of a 32-bit int.
    const char* bad[] = {
        "{\"score\": 12", "[1, 2]", "{\"score\": \"high\"}", "{\"score\": 1.5}", "{\"score\": 99999999999}",
        "\xff\xfe\x00",   ""};
    for (const char* content : bad) {
        // The unnamed stream closes at the end of this statement, so the content is on disk before
        // the store opens.
        std::ofstream(dir / "prefs.json", std::ios::binary) << content;
        PreferenceStore p(dir, log);
        EXPECT_EQ(p.GetInt("score"), 0) << content;
        EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json.corrupt")) << content;
        EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt").value(), std::string(content));
        EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json")) << content;
        p.SetInt("score", 5);
        EXPECT_TRUE(p.Save());
        EXPECT_EQ(PreferenceStore(dir, log).GetInt("score"), 5);
        // Without this, the next round could pass on the file set aside in this one.
        std::filesystem::remove(dir / "prefs.json.corrupt");
    }
    EXPECT_TRUE(capture->Contains("kept aside as prefs.json.corrupt"));
}

TEST_F(PrefsFixture, ATemporaryNameThatIsALinkIsNeverWrittenThrough) {
    const std::filesystem::path victim = dir / "elsewhere.txt";
    std::ofstream(victim) << "keep";
    // Puts a link where the store writes its temporary file. A plain open for writing would follow
    // it and overwrite the victim.
    std::filesystem::create_symlink(victim, dir / "prefs.json.tmp");
    PreferenceStore p(dir, log);
    p.SetInt("score", 9);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(ReadFile(victim).value(), "keep") << "the save wrote through the link";
    EXPECT_EQ(ReadFile(dir / "prefs.json").value(), "{\n  \"score\": 9\n}\n");
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "prefs.json"));
    // Uses symlink_status because a plain exists check follows links and would report on the
    // target instead of the link.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / "prefs.json.tmp")));
}

TEST_F(PrefsFixture, AStoreThatCannotBeWrittenSaysSoOnceAndAgainOnlyWhenTheReasonChanges) {
    // Counts the failure lines logged so far by all stores in this test, so the total carries over
    // from p to q.
    auto notSaved = [&] {
        return std::count_if(capture->lines.begin(), capture->lines.end(),
                             [](const std::string& l) { return l.starts_with("Preference store not saved"); });
    };
    // The temporary name is taken by a folder that holds something.
    std::filesystem::create_directories(dir / "prefs.json.tmp" / "inside");
    PreferenceStore p(dir, log);
    p.SetInt("score", 1);
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(p.Save());
    EXPECT_EQ(notSaved(), 1);
    std::filesystem::remove_all(dir / "prefs.json.tmp");
    EXPECT_TRUE(p.Save());
    EXPECT_TRUE(capture->Contains("Preference store saved again"));
    // The data folder is a file: a new reason, told once.
    std::ofstream(dir / "plain-file") << "x";
    PreferenceStore q(dir / "plain-file", log);
    q.SetInt("score", 2);
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(q.Save());
    // One line from p and one from q, after ten failed saves in all.
    EXPECT_EQ(notSaved(), 2);
}

TEST(Log, LinesWrittenBeforeAnySinkReachEverySinkAddedLater) {
    Log log;
    log.Write("store kept aside");
    auto first = std::make_shared<CaptureSink>(), second = std::make_shared<CaptureSink>();
    log.AddSink(first);
    // Added after the first line was written and after another sink had already received it, so
    // the log must keep early lines for more than one reader.
    log.AddSink(second);
    log.Write("running");
    EXPECT_EQ(first->lines, (std::vector<std::string>{"store kept aside", "running"}));
    EXPECT_EQ(second->lines, (std::vector<std::string>{"store kept aside", "running"}));
}

TEST(PrefsInEngine, ChangedStoreIsWrittenAtTheEndOfTheFrame) {
    EngineOptions o;
    EngineHarness t(o);
    // Changes the value in memory only. The test never calls Save; the file is written by the Step
    // below.
    t.engine().prefs().SetInt("score", 700);
    EXPECT_EQ(t.PrefsFile(), "");
    t.Step();
    EXPECT_EQ(t.PrefsFile(), "{\n  \"score\": 700\n}\n");
}

}  // namespace
}  // namespace ms::test
