#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>

#include "app/CommandLine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Random.h"
#include "platform/input/InputScript.h"
#include "tests/support/Harness.h"

namespace ms::test {
namespace {

TEST(Random, FloatRangesIncludeBothEndsIntegerRangesExcludeTheTop) {
    Random r(7);
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        float v = r.Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1.0f - 1e-4f);
    EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);

    int counts[13] = {};
    for (int i = 0; i < 120000; ++i) {
        int v = r.Range(1, 13);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 13);
        ++counts[v];
    }
    for (int v = 1; v < 13; ++v) EXPECT_NEAR(counts[v], 10000, 600) << v;
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(-3, -2), -3);
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

struct PrefsFixture : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Log log;
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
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
    EXPECT_EQ(ReadFile(dir / "prefs.json").value(), "{\n  \"aimStyle\": 2\n}\n");
}

TEST_F(PrefsFixture, CorruptFilesAreKeptAsideAndTheStoreStartsEmpty) {
    const char* bad[] = {"{\"score\": 12", "[1, 2]", "{\"score\": \"high\"}", "{\"score\": 1.5}",
                         "{\"score\": 99999999999}", "\xff\xfe\x00", ""};
    for (const char* content : bad) {
        std::ofstream(dir / "prefs.json", std::ios::binary) << content;
        PreferenceStore p(dir, log);
        EXPECT_EQ(p.GetInt("score"), 0) << content;
        EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json.corrupt")) << content;
        EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt").value(), std::string(content));
        EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json")) << content;
        p.SetInt("score", 5);
        EXPECT_TRUE(p.Save());
        EXPECT_EQ(PreferenceStore(dir, log).GetInt("score"), 5);
        std::filesystem::remove(dir / "prefs.json.corrupt");
    }
    EXPECT_TRUE(capture->Contains("kept aside as prefs.json.corrupt"));
}

TEST_F(PrefsFixture, ATemporaryNameThatIsALinkIsNeverWrittenThrough) {
    const std::filesystem::path victim = dir / "elsewhere.txt";
    std::ofstream(victim) << "keep";
    std::filesystem::create_symlink(victim, dir / "prefs.json.tmp");
    PreferenceStore p(dir, log);
    p.SetInt("score", 9);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(ReadFile(victim).value(), "keep") << "the save wrote through the link";
    EXPECT_EQ(ReadFile(dir / "prefs.json").value(), "{\n  \"score\": 9\n}\n");
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "prefs.json"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / "prefs.json.tmp")));
}

TEST_F(PrefsFixture, AStoreThatCannotBeWrittenSaysSoOnceAndAgainOnlyWhenTheReasonChanges) {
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
    EXPECT_EQ(notSaved(), 2);
}

TEST(Log, LinesWrittenBeforeAnySinkReachEverySinkAddedLater) {
    Log log;
    log.Write("store kept aside");
    auto first = std::make_shared<CaptureSink>(), second = std::make_shared<CaptureSink>();
    log.AddSink(first);
    log.AddSink(second);
    log.Write("running");
    EXPECT_EQ(first->lines, (std::vector<std::string>{"store kept aside", "running"}));
    EXPECT_EQ(second->lines, (std::vector<std::string>{"store kept aside", "running"}));
}

TEST(PrefsInEngine, ChangedStoreIsWrittenAtTheEndOfTheFrame) {
    HarnessOptions o;
    o.fullModules = false;
    TestEngine t(o);
    t.engine().prefs().SetInt("score", 700);
    EXPECT_EQ(t.PrefsFile(), "");
    t.Step();
    EXPECT_EQ(t.PrefsFile(), "{\n  \"score\": 700\n}\n");
}

TEST(InputScript, ParsesEveryVerbAndRejectsBadLines) {
    std::string error;
    auto s = InputScript::Parse("# walk\n0 key down D\n2 mouse move 10 20.5\n2 mouse down 0\n3 touch down 1 5 6\n"
                                "4 touch up 1\n5 click Canvas/Jump\n6 key up D\n",
                                "walk.txt", &error);
    ASSERT_TRUE(s) << error;
    Input in;
    in.BeginFrame();
    s->Apply(0, in);
    EXPECT_TRUE(in.GetKey(Key::D));
    EXPECT_TRUE(in.GetKeyDown(Key::D));
    in.BeginFrame();
    s->Apply(1, in);
    EXPECT_TRUE(in.GetKey(Key::D));
    EXPECT_FALSE(in.GetKeyDown(Key::D));
    in.BeginFrame();
    s->Apply(2, in);
    EXPECT_EQ(in.mousePosition(), (Vec2{10, 20.5f}));
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    in.BeginFrame();
    s->Apply(5, in);
    auto commands = in.TakeElementCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].verb, "click");
    EXPECT_EQ(commands[0].path, "Canvas/Jump");
    EXPECT_TRUE(in.FindTouch(1) && in.FindTouch(1)->ended);

    const char* bad[][2] = {{"x key down D", "walk.txt:1: the frame number"},
                            {"0 key down Banana", "unknown key"},
                            {"0 mouse move 1", "expected 'mouse move X Y'"},
                            {"0 touch down 1 2 nan", "with numbers"},
                            {"0 jump", "unknown command"},
                            {"0 mouse down 7", "mouse buttons"}};
    for (auto& [line, message] : bad) {
        EXPECT_FALSE(InputScript::Parse(line, "walk.txt", &error)) << line;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST(CommandLine, OptionsAndErrors) {
    std::string error;
    auto cl = ParseCommandLine({"--headless", "--scene", "Gallery", "--frames", "5", "--dt", "0.02", "--seed", "9"}, &error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->scene, "Gallery");
    EXPECT_EQ(cl->frames, 5);
    EXPECT_FLOAT_EQ(cl->dt, 0.02f);
    EXPECT_EQ(cl->seed, 9u);
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--frames", "-1"}, {"--frames"}, {"--dt", "0"}, {"--dt", "abc"}, {"--what"},
             {"--scene", "A", "--scene-file", "B"}, {"--seed", "-4"}}) {
        EXPECT_FALSE(ParseCommandLine(args, &error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace ms::test
