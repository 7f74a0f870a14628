#include <gtest/gtest.h>

#include "platform/render/RenderModule.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiEngineOptions.h"
#include "tests/support/EngineHarness.h"

namespace ms::test {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// A canvas at 2 pixels per UI unit is 640 x 360 units on the 1280 x 720 screen. The panel stretches
// over x 25%..75% and y 50%..100% of it, less 40 and 60 units, with its pivot at its upper-left corner.
constexpr const char* kStretchedPanel = R"({"name": "Canvas", "components": [
    {"type": "Canvas", "scaleMode": 0, "scaleFactor": 2}],
  "children": [{"name": "Panel", "components": [
    {"type": "RectTransform", "anchorMin": [0.25, 0.5], "anchorMax": [0.75, 1], "pivot": [0, 1],
     "anchoredPosition": [10, -20], "sizeDelta": [-40, -60]}]}]})";

TEST(Layout, StretchedPivotedRectAndScreenPointsInItsSpace) {
    EngineHarness t(UiEngineOptions());
    t.Build(kStretchedPanel);
    auto& panel = *t.Find("Canvas/Panel").GetComponent<RectTransform>();
    // Width: 320 units between the anchors, less 40; height: 180 less 60. The pivot is the origin.
    EXPECT_EQ(panel.rect(), (Rect{0, -120, 280, 120}));
    // The pivot sits at x = 160 + 10, y = 360 - 20 in canvas units, so at (340, 720 - 680) on screen.
    EXPECT_EQ(panel.ScreenRect(), (Rect{340, 40, 560, 240}));

    struct Case {
        Vec2 screen;
        Vec2 local;
        bool inside;
    };
    const Case cases[] = {
        {{340, 40}, {0, 0}, true},        // the pivot itself, the upper-left corner
        {{440, 100}, {50, -30}, true},    // 100 pixels right, 60 down: 50 units right, 30 down
        {{900, 280}, {280, -120}, true},  // the lower-right corner
        {{338, 100}, {-1, -30}, false},   // just left of the panel
        {{440, 282}, {50, -121}, false},  // just below it
    };
    for (const Case& c : cases) {
        Vec2 local;
        ASSERT_TRUE(panel.ScreenPointToLocalPoint(c.screen, local));
        ExpectNear(local, c.local, "local point");
        EXPECT_EQ(panel.ContainsScreenPoint(c.screen), c.inside) << c.screen.x << ", " << c.screen.y;
    }
}

TEST(Layout, TheTransformFollowsTheAnchoredPositionAndCodeMovingItMovesTheAnchoredPosition) {
    EngineHarness t(UiEngineOptions());
    t.Build(kStretchedPanel);
    Entity& e = t.Find("Canvas/Panel");
    auto& panel = *e.GetComponent<RectTransform>();
    t.Step();
    EXPECT_EQ(e.transform().localPosition(), (Vec3{170, 340, 0}));

    // A behaviour that places the element by its Transform (as a tooltip under the mouse does).
    e.transform().SetLocalPosition({100, 300, 0});
    t.Step();
    ExpectNear(panel.anchoredPosition, {-60, -60}, "anchored position after moving the transform");
    ExpectNear(e.transform().localPosition().xy(), {100, 300}, "the transform stays where code put it");

    panel.anchoredPosition = {0, 0};
    t.Step();
    EXPECT_EQ(e.transform().localPosition(), (Vec3{160, 360, 0}));
}

TEST(Layout, LastSiblingIsDrawnLastAndMovingToLastSiblingChangesTheOrder) {
    EngineHarness t(UiEngineOptions());
    t.Build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "A", "components": [{"type": "RectTransform"}, {"type": "UiImage"}]},
        {"name": "B", "components": [{"type": "RectTransform"}, {"type": "UiImage"}],
         "children": [{"name": "B1", "components": [{"type": "RectTransform"}, {"type": "UiImage"}]}]}]})");
    UiSystem& ui = t.engine().Get<UiSystem>();
    auto order = [&] {
        ui.Layout();
        std::string names;
        for (Graphic* g : ui.drawOrder()) names += g->entity().name + " ";
        return names;
    };
    EXPECT_EQ(order(), "A B B1 ");
    t.Find("Canvas/A").GetComponent<RectTransform>()->MoveToLastSibling();
    EXPECT_EQ(order(), "B B1 A ");
    t.Find("Canvas/B").SetActive(false);
    EXPECT_EQ(order(), "A ");
}

TEST(Layout, CanvasesDrawBySortingOrderAndScaleWithTheScreen) {
    EngineHarness t(UiEngineOptions());
    t.BuildAll(R"([
        {"name": "Top", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
          {"name": "T", "components": [{"type": "RectTransform"}, {"type": "UiImage"}]}]},
        {"name": "Bottom", "components": [{"type": "Canvas", "referenceResolution": [640, 360]}], "children": [
          {"name": "B", "components": [{"type": "RectTransform"}, {"type": "UiImage"}]}]}])");
    UiSystem& ui = t.engine().Get<UiSystem>();
    ui.Layout();
    ASSERT_EQ(ui.drawOrder().size(), 2u);
    EXPECT_EQ(ui.drawOrder()[0]->entity().name, "B");
    EXPECT_EQ(ui.drawOrder()[1]->entity().name, "T");
    // The 640 x 360 layout fills the 1280 x 720 screen at two pixels per unit.
    auto* bottom = t.Find("Bottom").GetComponent<Canvas>();
    EXPECT_FLOAT_EQ(bottom->scaleFactor(), 2.0f);
    EXPECT_EQ(bottom->size(), (Vec2{640, 360}));
    // Hidden canvases are neither drawn nor hit.
    t.Find("Top").GetComponent<Canvas>()->SetEnabled(false);
    ui.Layout();
    ASSERT_EQ(ui.drawOrder().size(), 1u);
    EXPECT_EQ(ui.Raycast({640, 360}), ui.drawOrder()[0]);
}

}  // namespace
}  // namespace ms::test
