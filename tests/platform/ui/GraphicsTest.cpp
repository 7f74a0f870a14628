/*
 * Tests what UI images and texts produce, from the numbers they report to the geometry and pixels
 * they draw. Images are followed from the layout through the draw list to a rendered frame. Texts
 * are measured through their preferred size, which has to answer to changes of text, wrapping and
 * font size without an engine step in between. A label in the world instead writes its text into
 * the entity's mesh, where a change is looked for after the next step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiEngineOptions.h"
#include "tests/support/EngineHarness.h"

namespace ms::test {
namespace {

// A red bar 400 x 100 pixels whose left edge is at x = 200 and top edge at y = 300.
constexpr const char* kBar = R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Bar", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [200, 320], "sizeDelta": [400, 100]},
      {"type": "UiImage", "color": [1, 0, 0, 1], "fillAmount": 0.5}]}]})";

TEST(UiImage, HalfFilledCoversTheLeftHalfOfItsRect) {
    EngineHarness t(UiEngineOptions());
    t.Build(kBar);
    UiSystem& ui = t.engine().Get<UiSystem>();
    ui.Layout();
    // The draw list is built from the rects that Layout works out, so Layout has to run first.
    DrawList list;
    ui.BuildDrawList(list);
    ASSERT_FALSE(list.vertices().empty());
    // The extremes start the wrong way round, so the first vertex replaces all four.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const DrawVertex& v : list.vertices()) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    EXPECT_FLOAT_EQ(x0, 200.0f);
    // Half of the 400 pixels are filled: 200 + 0.5 * 400 = 400.
    EXPECT_FLOAT_EQ(x1, 400.0f);
    // The bar's lower edge is 320 above the bottom of the screen and its upper edge 420. Counted
    // from the top, as the draw list does, that is 720 - 420 = 300.
    EXPECT_FLOAT_EQ(y0, 300.0f);
    EXPECT_FLOAT_EQ(y1, 400.0f);

    // And on the screen: red in the left half of the rect, the cleared black in the right half.
    auto& render = t.engine().Get<RenderSystem>();
    // Drawing has to be on before the step, or there is no frame to read back.
    ASSERT_TRUE(render.EnableDrawing());
    t.Step();
    Image frame = render.LastFrame();
    ASSERT_EQ(frame.width(), 1280);
    EXPECT_EQ(frame.GetPixel(250, 350), (Rgba8{255, 0, 0, 255}));
    // 395 and 405 lie five pixels to either side of the fill's end at 400, which leaves room for a
    // soft edge.
    EXPECT_EQ(frame.GetPixel(395, 350), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(frame.GetPixel(405, 350).r, 0);
    EXPECT_EQ(frame.GetPixel(550, 350).r, 0);
}

TEST(UiImage, FillAmountIsClamped) {
    EngineHarness t(UiEngineOptions());
    auto* image = t.Build(kBar).transform().GetChild(0).entity().GetComponent<UiImage>();
    // NaN needs a case of its own: it compares false with everything, so an ordinary clamp would
    // let it through.
    const std::pair<float, float> cases[] = {{-0.5f, 0.0f}, {0.25f, 0.25f}, {1.5f, 1.0f}, {NAN, 0.0f}};
    for (auto [given, kept] : cases) {
        image->SetFillAmount(given);
        EXPECT_EQ(image->fillAmount(), kept) << given;
    }
}

TEST(Text, PreferredSizeGrowsWithTheText) {
    EngineHarness t(UiEngineOptions());
    Entity& e = t.Build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [120, 40]},
                                         {"type": "Text", "fontSize": 24}]}]})");
    auto* text = e.transform().GetChild(0).entity().GetComponent<Text>();
    text->SetText("");
    EXPECT_EQ(text->preferredWidth(), 0.0f);
    float last = 0.0f;
    for (const char* s : {"i", "iii", "Mothership", "Mothership rises"}) {
        // Each string is wider than the one before it, and the first must be wider than nothing.
        text->SetText(s);
        float w = text->preferredWidth();
        EXPECT_GT(w, last) << s;
        last = w;
    }
    text->SetText("Mothership");
    const float oneLine = text->preferredHeight(), mothership = text->preferredWidth();
    EXPECT_GT(oneLine, 20.0f);
    // The widest line sets the width; each line adds to the height.
    text->SetText("Mothership\nrises");
    EXPECT_FLOAT_EQ(text->preferredWidth(), mothership);
    // 1.8 and not 2, because the height of two lines need not be exactly twice that of one.
    EXPECT_GT(text->preferredHeight(), 1.8f * oneLine);
    // Wrapping to the 120-unit rect breaks "Mothership rises" into two lines.
    text->SetText("Mothership rises");
    text->wrap = true;
    EXPECT_GT(text->preferredHeight(), 1.8f * oneLine);
    // Twice the font size, twice the width.
    text->wrap = false;
    // Measured with wrapping off again, so that the whole text counts as one line at both font
    // sizes.
    float small = text->preferredWidth();
    text->fontSize = 48;
    // The 5 percent leave room for glyph widths that do not scale exactly with the font size.
    EXPECT_NEAR(text->preferredWidth(), 2.0f * small, 0.05f * small);
}

TEST(Text, AFontThatCannotBeOpenedIsReportedOnceAndTheTextStaysEmpty) {
    EngineHarness t(UiEngineOptions());
    // The path is set before the text is built, so the missing font is the one it asks for first.
    t.engine().Get<UiSystem>().fonts().SetPath("/nowhere/Missing.ttf");
    Entity& e = t.Build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Score"}]}]})");
    auto* text = e.transform().GetChild(0).entity().GetComponent<Text>();
    EXPECT_EQ(text->preferredWidth(), 0.0f);
    EXPECT_EQ(text->preferredHeight(), 0.0f);
    ASSERT_TRUE(t.engine().Get<RenderSystem>().EnableDrawing());
    t.Step(3);
    int reports = 0;
    // Counts the log lines that begin with the message. The two measurements and three drawn
    // frames all want the font, so a report on each attempt would give more than one.
    for (const std::string& line : t.log().lines)
        reports += line.find("UI: cannot open the font /nowhere/Missing.ttf") == 0;
    EXPECT_EQ(reports, 1);
}

TEST(TextLabel, InTheWorldItWritesAQuadOfItsTextIntoTheMesh) {
    EngineHarness t(UiEngineOptions());
    Entity& e = t.Build(R"({"name": "Counter", "components": [
        {"type": "MeshFilter"}, {"type": "MeshRenderer"},
        {"type": "TextLabel", "text": "7", "fontSize": 10, "color": [0, 0.6, 1, 1]}]})");
    t.Step();
    const Mesh& mesh = e.GetComponent<MeshFilter>()->mesh();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // Reads the mesh anew at each call, so the same lambda measures the label before and after its
    // text changes.
    auto width = [&] { return mesh.vertices[1].x - mesh.vertices[0].x; };
    const float narrow = width();
    // Font size 10 at 0.1 world units per point: about one unit tall, centred on the entity.
    EXPECT_NEAR(mesh.vertices[2].y - mesh.vertices[0].y, 1.2f, 0.25f);
    // Left and right edge add up to zero when the quad is centred on the entity.
    EXPECT_NEAR(mesh.vertices[0].x + mesh.vertices[1].x, 0.0f, 1e-4f);
    EXPECT_EQ(mesh.colors[0], (Color{0, 0.6f, 1, 1}));
    EXPECT_NE(e.GetComponent<MeshRenderer>()->material().mainTexture, nullptr);

    e.GetComponent<TextLabel>()->SetText("777");
    t.Step();
    // The quad spans the whole text, so three digits make it about three times as wide; 2.5 allows
    // for margins that do not grow with the text.
    EXPECT_GT(width(), 2.5f * narrow);
}

}  // namespace
}  // namespace ms::test
