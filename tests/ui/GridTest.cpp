// The generic grid: positions of cells, cells of positions, sets and gets inside and outside, its event.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/support/EngineHarness.h"
#include "tests/support/Harness.h"
#include "ui/Grid.h"

namespace ms {
namespace {

// Checks how a grid maps cells to world positions and back, what its sets and gets do at the
// border and beyond, and when it reports a change. The fixture's factory gives each cell its own
// coordinates, and its handler collects the events, so a test can tell from their number whether
// an action was reported. The construction tests build grids of their own, to watch the factory
// being called or the constructor throw.
struct Cell {
    int x = 0;
    int y = 0;
};

test::EngineOptions Bare() {
    test::EngineOptions o;
    return o;
}

/// The grid of the examples: 4 x 3 cells of size 10 with the origin at (-20, -15), its changes heard by a
/// behaviour (every subscription has an owner).
class GridTest : public ::testing::Test {
protected:
    GridTest()
        : grid(4, 3, 10.0f, {-20.0f, -15.0f, 0.0f}, [](Grid<Cell>&, int x, int y) {
              return std::make_shared<Cell>(Cell{x, y});
          }) {
        // Runs for each event of the grid. The sender is checked here, once for all the tests, and
        // the arguments are copied so that they can be read after the call.
        grid.OnGridObjectChanged.Subscribe(owner, [this](Grid<Cell>* sender, const OnGridObjectChangedEventArgs& e) {
            EXPECT_EQ(sender, &grid);
            events.push_back(e);
        });
    }
    // The order of these members matters, since they are initialized in this order: `owner` is
    // created in the engine's scene, and `grid` and `events` exist before the constructor's body
    // subscribes a handler that uses both.
    test::EngineHarness engine{Bare()};
    Behaviour& owner = engine.scene().CreateEntity("Visuals").AddComponent<Behaviour>();
    Grid<Cell> grid;
    std::vector<OnGridObjectChangedEventArgs> events;
};

// A corner is origin + index * size: for (3, 2) that is -20 + 30 = 10 and -15 + 20 = 5. Indices
// outside the grid follow the same sum.
TEST_F(GridTest, CornersOfCellsInTheWorld) {
    EXPECT_EQ(grid.GetWidth(), 4);
    EXPECT_EQ(grid.GetHeight(), 3);
    EXPECT_EQ(grid.GetCellSize(), 10.0f);
    EXPECT_EQ(grid.GetWorldPosition(0, 0), (Vec3{-20, -15, 0}));
    EXPECT_EQ(grid.GetWorldPosition(3, 2), (Vec3{10, 5, 0}));
    EXPECT_EQ(grid.GetWorldPosition(4, 3), (Vec3{20, 15, 0})) << "no range check";
    EXPECT_EQ(grid.GetWorldPosition(-1, -2), (Vec3{-30, -35, 0}));
}

// The quotient is rounded down, not cut towards zero. At x = -20.01 it is -0.01 / 10 = -0.001,
// which gives -1; cutting would give 0, and a point left of the grid would count as its first
// column.
TEST_F(GridTest, CellsOfPositionsRoundTowardsMinusInfinity) {
    struct Row {
        Vec3 position;
        int x, y;
    };
    const Row rows[] = {
        {{-20, -15, 0}, 0, 0},        // the origin corner itself
        {{-20.01f, -15, 0}, -1, 0},   // just left of the origin: -1, not 0
        {{-25, -15.5f, 0}, -1, -1},   // half a cell below and left
        {{19.99f, 14.99f, 0}, 3, 2},  // the last cell's far corner, just inside
        {{20, 0, 0}, 4, 1},           // on the right border: the cell to its right (outside)
        {{-10, -5, 0}, 1, 1},         // on an inner corner: the cell right and above
        {{-15, -10, 99}, 0, 0},       // z is ignored
    };
    for (const Row& r : rows) {
        // Start values that no row expects, so an output left unwritten would fail.
        int x = 123, y = 456;
        grid.GetXY(r.position, x, y);
        EXPECT_EQ(x, r.x) << r.position.x << ", " << r.position.y;
        EXPECT_EQ(y, r.y) << r.position.x << ", " << r.position.y;
    }
}

// In C++, converting a NaN or a float beyond the range of int to int is undefined, so such
// positions need handling before the conversion. 3e30 is finite, but divided by 10 it is still far
// too large.
TEST_F(GridTest, PositionsThatAreNotNumbersFallOutsideTheGrid) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (Vec3 p : {Vec3{nan, 0, 0}, Vec3{0, nan, 0}, Vec3{inf, 0, 0}, Vec3{-inf, 0, 0}, Vec3{3e30f, 1e30f, 0}}) {
        // (0, 0) is a cell inside the grid, so `GetXY` must actually write something else to pass.
        int x = 0, y = 0;
        grid.GetXY(p, x, y);
        EXPECT_FALSE(grid.IsInside(x, y)) << p.x << ", " << p.y;
        EXPECT_EQ(grid.GetGridObject(p), nullptr);
        grid.SetGridObject(p, std::make_shared<Cell>());
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(GridTest, SetsAndGetsOutsideTheGridDoNothing) {
    // With 4 x 3 cells the last valid indices are 3 and 2, so x = 4 and y = 3 are the first ones
    // past the border.
    const std::pair<int, int> outside[] = {{4, 0}, {0, -1}, {-1, 0}, {0, 3}, {4, 3}};
    for (auto [x, y] : outside) {
        grid.SetGridObject(x, y, std::make_shared<Cell>(Cell{99, 99}));
        EXPECT_EQ(grid.GetGridObject(x, y), nullptr) << x << ", " << y;
    }
    EXPECT_TRUE(events.empty());
    // The position overload has the same limit: (20 + 20) / 10 = 4, one column too far.
    EXPECT_EQ(grid.GetGridObject({20, 0, 0}), nullptr);
}

TEST_F(GridTest, EachSetInsideRaisesOneEventForItsCell) {
    auto value = std::make_shared<Cell>(Cell{7, 7});
    grid.SetGridObject(2, 1, value);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].x, 2);
    EXPECT_EQ(events[0].y, 1);
    EXPECT_EQ(grid.GetGridObject(2, 1), value) << "the grid shares the object, it does not copy it";

    // Storing null is a set like the others and raises an event. The row is (4.99 + 15) / 10 =
    // 1.999, rounded down to 1.
    grid.SetGridObject({-20.0f, 4.99f, 0.0f}, nullptr);  // cell (0, 1), emptied
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].x, 0);
    EXPECT_EQ(events[1].y, 1);
    EXPECT_EQ(grid.GetGridObject(0, 1), nullptr);
    // (5, 0) lies in cell (25 / 10, 15 / 10) rounded down, which is (2, 1), so both overloads must
    // return the object stored above.
    EXPECT_EQ(grid.GetGridObject(Vec3{5, 0, 0}), grid.GetGridObject(2, 1));
}

TEST_F(GridTest, TriggerRaisesForAnyCell) {
    // Editing a cell through its pointer raises nothing by itself; the two events counted below
    // come from the two trigger calls. Code that changes a cell in place has to trigger the event
    // on its own.
    grid.GetGridObject(1, 2)->x = 42;  // changed in place
    grid.TriggerGridObjectChanged(1, 2);
    grid.TriggerGridObjectChanged(-5, 9);  // no range check
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].x, -5);
    EXPECT_EQ(events[1].y, 9);
}

TEST(GridConstruction, TheFactoryFillsColumnByColumnWithoutEvents) {
    std::vector<std::pair<int, int>> calls;
    Grid<Cell>* seen = nullptr;
    // The factory receives the grid while its constructor is still running, so cells later in the
    // order are not made yet.
    Grid<Cell> grid(3, 2, 1.0f, {}, [&](Grid<Cell>& g, int x, int y) {
        seen = &g;
        calls.emplace_back(x, y);
        return std::make_shared<Cell>(Cell{x, y});
    });
    // x is the outer loop and y the inner one; saved or listed values that rely on this order
    // would be mixed up by swapping them.
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(seen, &grid);
    for (auto [x, y] : expected) {
        ASSERT_NE(grid.GetGridObject(x, y), nullptr);
        EXPECT_EQ(grid.GetGridObject(x, y)->x, x);
        EXPECT_EQ(grid.GetGridObject(x, y)->y, y);
    }
}

// A width of 0 is accepted, unlike a negative one, and the height of 5 then makes no difference: 0
// * 5 cells means no factory calls.
TEST(GridConstruction, AnEmptyGridHasNoCells) {
    int calls = 0;
    Grid<Cell> grid(0, 5, 1.0f, {}, [&](Grid<Cell>&, int, int) {
        ++calls;
        return std::make_shared<Cell>();
    });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(grid.GetGridObject(0, 0), nullptr);
}

TEST(GridConstruction, ImpossibleShapesAreRefused) {
    // The factory is null in these cases, the accepted one at the end included, so what throws is
    // the shape and not the missing factory.
    auto make = [](int w, int h, float size, Vec3 origin) { Grid<Cell> g(w, h, size, origin, nullptr); };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(make(-1, 3, 1.0f, {}), std::invalid_argument);
    EXPECT_THROW(make(3, -1, 1.0f, {}), std::invalid_argument);
    EXPECT_THROW(make(3, 3, 0.0f, {}), std::invalid_argument);
    EXPECT_THROW(make(3, 3, -2.0f, {}), std::invalid_argument);
    // NaN compares false with everything, so a plain test for size <= 0 would let it through.
    EXPECT_THROW(make(3, 3, nan, {}), std::invalid_argument);
    EXPECT_THROW(make(3, 3, 1.0f, {nan, 0, 0}), std::invalid_argument);
    EXPECT_NO_THROW(make(3, 3, 0.5f, {1, 2, 3}));
}

}  // namespace
}  // namespace ms
