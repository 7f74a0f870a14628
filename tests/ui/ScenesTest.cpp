// The GridSaves and Web scenes as a player meets them: loaded by name, driven by clicks and keys.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/Files.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "tests/support/Harness.h"
#include "tests/support/LocalHttpServer.h"
#include "ui/GridSavesDemo.h"
#include "ui/WebDemo.h"

namespace ms::ui {
namespace {

using Clock = std::chrono::steady_clock;

/// Fails the test for any line that reports a problem: only the scene's own load line is expected.
void ExpectCleanLog(const CaptureSink& log) {
    // An empty log passes. A line must both start with "Scene " and contain " loaded: ", so any
    // other captured message fails the test and is printed with it.
    for (const std::string& line : log.lines)
        EXPECT_TRUE(line.starts_with("Scene ") && line.find(" loaded: ") != std::string::npos) << line;
}

// SetUp loads the scene and the helpers act on it as a player would: Click and Press feed scripted
// input, while Value, Shown and List read the results back. The demo pointer belongs to the scene
// loaded in SetUp.
class GridSavesSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine.engine().LoadSceneNow("GridSaves", &error)) << error;
        // Frames must run before the grid is used; demo->grid() is checked for null only after
        // them. When an ASSERT fails in SetUp, gtest skips the test body, so the tests use demo
        // without checking it.
        engine.Step(2);
        demo = engine.Find("Grid").GetComponent<GridSavesDemo>();
        ASSERT_NE(demo, nullptr);
        ASSERT_NE(demo->grid(), nullptr);
    }
    /// Where the centre of a cell is on screen, in pixels.
    Vec2 CellOnScreen(int x, int y) {
        // GetWorldPosition gives a cell's corner, so half a cell is added on both axes. With a
        // cell size of 2, for example, the centre lies (1, 1) from the corner. Aiming at the
        // corner itself would put the click on the border between cells.
        Vec3 corner = demo->grid()->GetWorldPosition(x, y);
        float half = demo->grid()->GetCellSize() * 0.5f;
        Vec3 p = Camera::Main(engine.engine())->WorldToScreenPoint(corner + Vec3{half, half, 0});
        return {p.x, p.y};
    }
    void Click(Vec2 at) {
        // The number that starts each script line is the frame it is played in: the mouse moves
        // first, presses one frame later and releases in the next. Step(4) runs past the last of
        // them, so the click is complete when this returns.
        engine.PlayScript("0 mouse move " + std::to_string(at.x) + " " + std::to_string(at.y) +
                          "\n1 mouse down 0\n2 mouse up 0\n");
        engine.Step(4);
    }
    void Press(const char* key) {
        // The release gets its own frame and is played before this returns, so pressing the same
        // key again, as the save test does with S, counts as a new press.
        engine.PlayScript(std::string("0 key down ") + key + "\n1 key up " + key + "\n");
        engine.Step(3);
    }
    // The object is used without a null check, so x and y must lie inside the grid: 0 to 7 and 0
    // to 4 in this scene.
    int Value(int x, int y) { return demo->grid()->GetGridObject(x, y)->value; }
    Color Shown(int x, int y) {
        // Cells are found by entity name, for example "Grid/Cell 2,1". Reading the drawn colour
        // separately from the stored value catches a cell that changed without being redrawn.
        Entity& cell = engine.Find("Grid/Cell " + std::to_string(x) + "," + std::to_string(y));
        return cell.GetComponent<SpriteRenderer>()->color;
    }
    std::string List() { return engine.Find("UI/Panel/List").GetComponent<Text>()->text; }

    test::TestEngine engine;
    GridSavesDemo* demo = nullptr;
};

TEST_F(GridSavesSceneTest, LoadsWithoutAProblem) {
    ExpectCleanLog(engine.log());
    EXPECT_EQ(demo->grid()->GetWidth(), 8);
    EXPECT_EQ(demo->grid()->GetHeight(), 5);
    // The empty list relies on the test starting with a data folder that holds no saves.
    EXPECT_NE(List().find("(none yet)"), std::string::npos) << List();
}

TEST_F(GridSavesSceneTest, AClickStepsTheCellAndItsColour) {
    Click(CellOnScreen(2, 1));
    EXPECT_EQ(Value(2, 1), 1);
    EXPECT_EQ(Shown(2, 1), GridSavesDemo::CellColor(1));
    // The neighbour at (1, 1) shows that the click reached one cell and that the pixel position
    // was computed for the right one.
    EXPECT_EQ(Value(1, 1), 0) << "only the clicked cell";
    EXPECT_EQ(Shown(1, 1), GridSavesDemo::CellColor(0));
    Click(CellOnScreen(2, 1));
    EXPECT_EQ(Value(2, 1), 2);
    EXPECT_EQ(Shown(2, 1), GridSavesDemo::CellColor(2));
}

// The first save holds (0,0)=1, the second adds (7,4)=1 and the third has (7,4)=2. The value 2
// after loading therefore proves that the third file was read, since the other two would give 0 or
// 1.
TEST_F(GridSavesSceneTest, SaveNumbersTheFilesAndLoadBringsTheNewestBack) {
    Click(CellOnScreen(0, 0));
    Press("S");
    Click(CellOnScreen(7, 4));
    Press("S");
    Click(CellOnScreen(7, 4));
    Press("S");
    auto saves = engine.dataDir() / "Saves";
    for (const char* f : {"save.txt", "save_2.txt", "save_3.txt"}) EXPECT_TRUE(std::filesystem::exists(saves / f)) << f;
    EXPECT_NE(List().find("save_3.txt"), std::string::npos) << List();
    // "save.txt" is not a part of "save_3.txt", so the second search cannot match inside the newer
    // name and the two positions can be compared.
    EXPECT_LT(List().find("save_3.txt"), List().find("save.txt")) << "newest first: " << List();

    // These two clicks are never saved. Loading must undo both, including the one on (3, 3), which
    // was untouched in each save.
    Click(CellOnScreen(7, 4));
    Click(CellOnScreen(3, 3));
    Press("L");
    EXPECT_EQ(Value(0, 0), 1);
    EXPECT_EQ(Value(7, 4), 2);
    EXPECT_EQ(Value(3, 3), 0);
    EXPECT_EQ(Shown(7, 4), GridSavesDemo::CellColor(2));
    EXPECT_EQ(Shown(3, 3), GridSavesDemo::CellColor(0));
}

TEST_F(GridSavesSceneTest, TheButtonsSaveAndLoadToo) {
    // A scripted click can name a UI element by its path, so the test does not depend on where the
    // button is drawn.
    engine.PlayScript("0 click UI/SaveButton\n");
    engine.Step(3);
    EXPECT_TRUE(std::filesystem::exists(engine.dataDir() / "Saves" / "save.txt"));
    // The save was made while the grid was all zeros, so this click gives the load something to
    // undo.
    Click(CellOnScreen(4, 2));
    engine.PlayScript("0 click UI/LoadButton\n");
    engine.Step(3);
    EXPECT_EQ(Value(4, 2), 0);
    // A click on a button is not also a click on a cell behind it.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 5; ++y) EXPECT_EQ(Value(x, y), 0) << x << ", " << y;
}

TEST_F(GridSavesSceneTest, LoadingWithoutASaveSaysSo) {
    Press("L");
    EXPECT_NE(engine.Find("UI/Status").GetComponent<Text>()->text.find("no save"), std::string::npos);
}

// Loading is done by Open and not by SetUp, because each test must first set up its server routes
// and choose its URLs. The usual order is routes, Open, StepUntilAnswered, then the checks.
class WebSceneTest : public ::testing::Test {
protected:
    void Open(const std::string& textUrl, const std::string& imageUrl) {
        std::string error;
        ASSERT_TRUE(engine.engine().LoadSceneNow("Web", &error)) << error;
        demo = engine.Find("Web").GetComponent<WebDemo>();
        ASSERT_NE(demo, nullptr);
        // Copied before the next assignment overwrites it; this is the only record of the URL
        // stored in the scene.
        defaultTextUrl = demo->textUrl;
        // Before the first frame, whose Start sends the requests.
        demo->textUrl = textUrl;
        demo->imageUrl = imageUrl;
    }
    // Both states are read before the first step, so the loop ends at once unless at least one of
    // them is "waiting". It returns false after 10 seconds of wall time instead of hanging, and
    // the short sleep leaves time for the transfer between frames.
    bool StepUntilAnswered() {
        auto end = Clock::now() + std::chrono::seconds(10);
        while (demo->textState() == "waiting" || demo->imageState() == "waiting") {
            if (Clock::now() > end) return false;
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    Text& Status() { return *engine.Find("UI/Status").GetComponent<Text>(); }

    // Members are destroyed in reverse order, so the engine goes first and the server outlives any
    // request the engine still has open.
    test::LocalHttpServer server;
    test::TestEngine engine;
    WebDemo* demo = nullptr;
    std::string defaultTextUrl;
};

TEST_F(WebSceneTest, ShowsOurOwnPageAsTheServeScriptServesIt) {
    // The files that scripts/serve-web serves, served here the same way.
    auto page = test::AssetsDir() / "web";
    // A file that cannot be read becomes an empty body, which then fails the check on the shown
    // text below.
    server.Route("/hello.txt", {.body = ReadFile(page / "hello.txt").value_or("")});
    server.Route("/mothership.png", {.body = ReadFile(page / "mothership.png").value_or(""), .contentType = "image/png"});
    Open(server.Url("/hello.txt"), server.Url("/mothership.png"));
    EXPECT_EQ(defaultTextUrl, "http://127.0.0.1:8765/hello.txt") << "the scene asks for the served page by default";
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_EQ(demo->textState(), "shown");
    EXPECT_EQ(demo->imageState(), "shown");
    EXPECT_NE(engine.Find("UI/TextPanel/Body").GetComponent<Text>()->text.find("Mothership's own web page"),
              std::string::npos);
    UiImage* picture = engine.Find("UI/PicturePanel/Picture").GetComponent<UiImage>();
    EXPECT_TRUE(picture->enabled());
    ASSERT_TRUE(picture->sprite);
    // This is the width of mothership.png itself, so replacing that picture means updating the
    // number.
    EXPECT_EQ(picture->sprite->texture->width(), 384);
    EXPECT_EQ(Status().text.find("Could not"), std::string::npos) << Status().text;
    ExpectCleanLog(engine.log());
}

TEST_F(WebSceneTest, WithoutTheServerTheErrorIsShownClearly) {
    std::string dead = "http://127.0.0.1:" + std::to_string(test::LocalHttpServer::UnusedPort());
    Open(dead + "/hello.txt", dead + "/mothership.png");
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_TRUE(demo->textState().starts_with("failed: ")) << demo->textState();
    EXPECT_TRUE(demo->imageState().starts_with("failed: ")) << demo->imageState();
    const std::string& shown = Status().text;
    EXPECT_NE(shown.find("Could not fetch the text from " + dead + "/hello.txt"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Could not fetch the picture"), std::string::npos) << shown;
    EXPECT_NE(shown.find("scripts/serve-web"), std::string::npos) << shown;
    // Only the balance of red and green is compared, so the exact shade can change without
    // breaking the test.
    EXPECT_GT(Status().color.r, Status().color.g) << "errors are drawn in red";
    EXPECT_FALSE(engine.Find("UI/PicturePanel/Picture").GetComponent<UiImage>()->enabled());
}

TEST_F(WebSceneTest, ReloadFetchesAgain) {
    server.Text("/t", "first");
    server.Route("/p", {.status = 404, .reason = "Not Found"});
    Open(server.Url("/t"), server.Url("/p"));
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_TRUE(demo->imageState().find("404") != std::string::npos) << demo->imageState();
    // The route changes only after the first answer has arrived, so "second" can appear only if
    // the text is really requested again.
    server.Text("/t", "second");
    engine.PlayScript("0 key down R\n1 key up R\n");
    // These frames let the key press start the reload. Without them the old answers would still
    // stand and the wait below would return at once.
    engine.Step(2);
    ASSERT_TRUE(StepUntilAnswered());
    EXPECT_EQ(engine.Find("UI/TextPanel/Body").GetComponent<Text>()->text, "second");
}

}  // namespace
}  // namespace ms::ui
