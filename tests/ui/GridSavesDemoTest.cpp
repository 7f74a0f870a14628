// The GridSaves scene as a player meets it: loaded by name, driven by clicks, keys and its buttons.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "tests/support/Harness.h"
#include "ui/GridSavesDemo.h"
#include "ui/SaveSystem.h"

namespace ms {
namespace {

/// Fails the test for any line that reports a problem: only the scene's own load line is expected.
void ExpectCleanLog(const CaptureSink& log) {
    // A line needs both parts, the "Scene " at its start and " loaded: " after it, to pass. An
    // empty log passes too.
    for (const std::string& line : log.lines)
        EXPECT_TRUE(line.starts_with("Scene ") && line.find(" loaded: ") != std::string::npos) << line;
}

// Loads the scene into a new engine for each test, so cell values and save files do not carry
// over. `Click` and `Press` play input and step past its end; `Value`, `Shown` and `List` then
// read the grid, the sprites and the panel, so a test can compare the data with what is displayed.
class GridSavesDemoTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so tests may use `demo` and its grid
    // without null checks. Two frames run before the component and its grid are asked for.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine.engine().LoadSceneNow("GridSaves", &error)) << error;
        engine.Step(2);
        demo = engine.Find("Grid").GetComponent<GridSavesDemo>();
        ASSERT_NE(demo, nullptr);
        ASSERT_NE(demo->grid(), nullptr);
    }
    /// Where the centre of a cell is on screen, in pixels.
    Vec2 CellOnScreen(int x, int y) {
        // `GetWorldPosition` gives a cell's lower corner. Half a cell is added on both axes
        // because a click on the corner itself could round into a neighbouring cell.
        Vec3 corner = demo->grid()->GetWorldPosition(x, y);
        float half = demo->grid()->GetCellSize() * 0.5f;
        Vec3 p = Camera::Main(engine.engine())->WorldToScreenPoint(corner + Vec3{half, half, 0});
        return {p.x, p.y};
    }
    void Click(Vec2 at) {
        // Move, press and release take a frame each, and the fourth step lets the click be handled
        // before the caller reads a value.
        engine.PlayScript("0 mouse move " + std::to_string(at.x) + " " + std::to_string(at.y) +
                          "\n1 mouse down 0\n2 mouse up 0\n");
        engine.Step(4);
    }
    void Press(const char* key) {
        engine.PlayScript(std::string("0 key down ") + key + "\n1 key up " + key + "\n");
        engine.Step(3);
    }
    // `x` and `y` must lie inside the 8 x 5 grid: outside it `GetGridObject` returns null, which
    // is dereferenced here.
    int Value(int x, int y) { return demo->grid()->GetGridObject(x, y)->value; }
    Color Shown(int x, int y) {
        // The cells are entities named by their coordinates, such as "Grid/Cell 2,1", with no
        // space after the comma.
        Entity& cell = engine.Find("Grid/Cell " + std::to_string(x) + "," + std::to_string(y));
        return cell.GetComponent<SpriteRenderer>()->color;
    }
    std::string List() { return engine.Find("UI/Panel/List").GetComponent<Text>()->text; }

    test::TestEngine engine;
    // Not owned: it points into the scene held by `engine` and is good while that scene stays
    // loaded.
    GridSavesDemo* demo = nullptr;
};

// The size matters to the other tests too: in an 8 x 5 grid, (7, 4) is the last cell.
TEST_F(GridSavesDemoTest, LoadsWithoutAProblem) {
    ExpectCleanLog(engine.log());
    EXPECT_EQ(demo->grid()->GetWidth(), 8);
    EXPECT_EQ(demo->grid()->GetHeight(), 5);
    EXPECT_NE(List().find("(none yet)"), std::string::npos) << List();
}

// Each click adds one. The colour is read from the cell's sprite and compared with `CellColor` of
// the value, so data and display must change together.
TEST_F(GridSavesDemoTest, AClickStepsTheCellAndItsColour) {
    Click(CellOnScreen(2, 1));
    EXPECT_EQ(Value(2, 1), 1);
    EXPECT_EQ(Shown(2, 1), GridSavesDemo::CellColor(1));
    EXPECT_EQ(Value(1, 1), 0) << "only the clicked cell";
    EXPECT_EQ(Shown(1, 1), GridSavesDemo::CellColor(0));
    Click(CellOnScreen(2, 1));
    EXPECT_EQ(Value(2, 1), 2);
    EXPECT_EQ(Shown(2, 1), GridSavesDemo::CellColor(2));
}

// The three files differ: in save.txt cell (7, 4) is 0, in save_2.txt it is 1 and in save_3.txt it
// is 2. That lets the value after loading tell which file was read.
TEST_F(GridSavesDemoTest, SaveNumbersTheFilesAndLoadBringsTheNewestBack) {
    Click(CellOnScreen(0, 0));
    Press("S");
    Click(CellOnScreen(7, 4));
    Press("S");
    Click(CellOnScreen(7, 4));
    Press("S");
    auto saves = engine.dataDir() / "Saves";
    for (const char* f : {"save.txt", "save_2.txt", "save_3.txt"}) EXPECT_TRUE(std::filesystem::exists(saves / f)) << f;
    EXPECT_NE(List().find("save_3.txt"), std::string::npos) << List();
    // "save.txt" cannot match inside "save_3.txt", where an underscore follows "save", so the two
    // positions belong to different entries.
    EXPECT_LT(List().find("save_3.txt"), List().find("save.txt")) << "newest first: " << List();

    // Unsaved changes for the load to undo: (7, 4) goes to 3 and (3, 3) to 1, and they must return
    // to 2 and 0.
    Click(CellOnScreen(7, 4));
    Click(CellOnScreen(3, 3));
    Press("L");
    EXPECT_EQ(Value(0, 0), 1);
    EXPECT_EQ(Value(7, 4), 2);
    EXPECT_EQ(Value(3, 3), 0);
    EXPECT_EQ(Shown(7, 4), GridSavesDemo::CellColor(2));
    EXPECT_EQ(Shown(3, 3), GridSavesDemo::CellColor(0));
}

TEST_F(GridSavesDemoTest, TheButtonsSaveAndLoadToo) {
    engine.PlayScript("0 click UI/SaveButton\n");
    engine.Step(3);
    EXPECT_TRUE(std::filesystem::exists(engine.dataDir() / "Saves" / "save.txt"));
    // Changed after the save, so the zero read below shows that the load button worked.
    Click(CellOnScreen(4, 2));
    engine.PlayScript("0 click UI/LoadButton\n");
    engine.Step(3);
    EXPECT_EQ(Value(4, 2), 0);
    // A click on a button is not also a click on a cell behind it.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 5; ++y) EXPECT_EQ(Value(x, y), 0) << x << ", " << y;
}

TEST_F(GridSavesDemoTest, LoadingWithoutASaveSaysSo) {
    Press("L");
    EXPECT_NE(engine.Find("UI/Status").GetComponent<Text>()->text.find("no save"), std::string::npos);
}

TEST_F(GridSavesDemoTest, ASaveOfAnotherSizeLoadsTheCellsThatFitAndADamagedOneNothing) {
    auto statusText = [&] { return engine.Find("UI/Status").GetComponent<Text>()->text; };
    // 2 x 2, column by column; 7 wraps round to 2 and -1 to 4, as a hand-edited file might hold.
    SaveSystem::Save("small", R"({"width": 2, "height": 2, "values": [1, 7, -1, 3]})", true);
    Press("L");
    // The value for (x, y) is at index x * height + y: index 1 is (0, 1) and index 2 is (1, 0).
    // Values wrap in steps of five, so 7 - 5 = 2 and -1 + 5 = 4.
    EXPECT_EQ(Value(0, 0), 1);
    EXPECT_EQ(Value(0, 1), 2);
    EXPECT_EQ(Value(1, 0), 4);
    EXPECT_EQ(Value(1, 1), 3);
    EXPECT_EQ(Value(2, 2), 0);
    EXPECT_NE(statusText().find("the cells that fit"), std::string::npos) << statusText();

    // A 3 x 3 grid needs nine values and the list has two, so the save is turned down and the
    // status says so.
    SaveSystem::Save("small", R"({"width": 3, "height": 3, "values": [1, 1]})", true);
    Press("L");
    EXPECT_NE(statusText().find("does not hold"), std::string::npos) << statusText();
    EXPECT_EQ(Value(0, 0), 1) << "nothing changed";
}

}  // namespace
}  // namespace ms
