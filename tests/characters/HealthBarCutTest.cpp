/*
 * The shipped health bar scene is loaded and driven through its buttons or directly through its
 * health system, and the tests look at the bar's fill and at the pieces cut from it. Each hit
 * makes a piece at once, without a frame in between, while resting, falling and fading need the
 * engine to step. Checks on where a piece was cut are therefore made before any step, and checks
 * on its motion after measured times.
 */
#include "characters/HealthBarCut.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "characters/HealthBarCutFallDown.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/core/StateDump.h"
#include "platform/core/Transform.h"
#include "platform/kit/ClickHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "tests/support/Harness.h"

namespace ms::characters {
namespace {

// Reads the scene from the assets directory at run time, so edits to its names or layout reach
// these tests too.
std::string SceneText() {
    std::ifstream in(test::AssetsDir() / "scenes" / "HealthBar.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The demo scene itself: the bar, its template and its two buttons as a player finds them.
class HealthBarCutTest : public ::testing::Test {
protected:
    // A frame time that divides the piece's timers evenly keeps the phase checks away from the edges.
    test::TestEngine t{test::AtFrameTime(0.02f)};
    HealthBarCut* bar = nullptr;

    void SetUp() override {
        t.LoadSceneJson(SceneText(), "HealthBar");
        bar = t.Find("UI/HealthBar").GetComponent<HealthBarCut>();
        ASSERT_NE(bar, nullptr);
        // One frame runs before each test, and the health system must exist by the end of it; the
        // tests use it without checking again.
        t.Step();
        ASSERT_NE(bar->healthSystem, nullptr) << "made before the first frame";
    }
    void Click(const char* button) {
        // Calls the handler directly, so neither the pointer position nor a frame step matters.
        t.Find(std::string("UI/HealthBar/") + button).GetComponent<kit::ClickHandler>()->Click(PointerButton::Left);
    }
    std::vector<HealthBarCutFallDown*> Pieces() { return t.scene().FindAll<HealthBarCutFallDown>(); }
    UiImage& BarImage() { return *t.Find("UI/HealthBar/bar").GetComponent<UiImage>(); }
};

TEST_F(HealthBarCutTest, StartsFullAndTheButtonsDamageAndHealByTen) {
    EXPECT_EQ(bar->healthSystem->healthMax(), 100);
    EXPECT_FLOAT_EQ(BarImage().fillAmount(), 1.0f);
    Click("damageBtn");
    Click("damageBtn");
    EXPECT_EQ(bar->healthSystem->health(), 80);
    EXPECT_FLOAT_EQ(BarImage().fillAmount(), 0.8f);
    Click("healBtn");
    EXPECT_EQ(bar->healthSystem->health(), 90);
    EXPECT_FLOAT_EQ(BarImage().fillAmount(), 0.9f);
    Click("healBtn");
    // The first of these two heals goes from 90 to 100 and the second has nothing left to add.
    Click("healBtn");
    EXPECT_EQ(bar->healthSystem->health(), 100) << "capped at the maximum";
    // No frame has run since the clicks, so both pieces from the two damage clicks are still there
    // to count.
    EXPECT_EQ(Pieces().size(), 2u) << "healing cuts nothing";
    EXPECT_FALSE(t.Find("UI/HealthBar/damagedBarTemplate").activeSelf()) << "the template stays hidden";
}

TEST_F(HealthBarCutTest, TwoQuickHitsMakeTwoPiecesEachAtItsOwnCutAndAsWideAsItsOwnLoss) {
    bar->healthSystem->Damage(10);
    bar->healthSystem->Damage(25);
    std::vector<HealthBarCutFallDown*> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 2u);
    // A piece starts where the remaining health ends. The first hit leaves 90, so it sits at 0.9
    // of the width with a fill of 0.1; the second leaves 65, giving 0.65 and 0.25.
    struct Expected {
        float x, fill;
    } expected[] = {{0.9f * HealthBarCut::BAR_WIDTH, 0.1f}, {0.65f * HealthBarCut::BAR_WIDTH, 0.25f}};
    const float templateY = t.Find("UI/HealthBar/damagedBarTemplate").GetComponent<RectTransform>()->anchoredPosition.y;
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        HealthBarCutFallDown& piece = *pieces[i];
        EXPECT_TRUE(piece.entity().activeSelf());
        EXPECT_EQ(piece.transform().parent(), &bar->transform());
        EXPECT_NEAR(piece.rectTransform->anchoredPosition.x, expected[i].x, 1e-3f);
        EXPECT_FLOAT_EQ(piece.rectTransform->anchoredPosition.y, templateY);
        EXPECT_NEAR(piece.image->fillAmount(), expected[i].fill, 1e-5f);
    }
}

TEST_F(HealthBarCutTest, AHitAtZeroMakesAPieceOfZeroFillAndHitsPastZeroCutOnlyWhatWasLeft) {
    bar->healthSystem->Damage(95);
    // Only 5 health is left, so this hit of 30 cuts a piece of 0.05 at the bar's left end, and the
    // next one finds nothing to cut.
    bar->healthSystem->Damage(30);
    bar->healthSystem->Damage(10);
    std::vector<HealthBarCutFallDown*> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_NEAR(pieces[1]->image->fillAmount(), 0.05f, 1e-5f);
    EXPECT_FLOAT_EQ(pieces[1]->rectTransform->anchoredPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(pieces[2]->image->fillAmount(), 0.0f);
}

TEST_F(HealthBarCutTest, APieceRestsThenFallsThenFadesWhileFallingAndIsGoneAboutOnePointThreeSecondsLater) {
    bar->healthSystem->Damage(20);
    ASSERT_EQ(Pieces().size(), 1u);
    // A Ref and not a plain pointer, since the piece destroys itself during the test and the Ref
    // then tests false.
    Ref<HealthBarCutFallDown> piece = Pieces()[0];
    const float startY = piece->rectTransform->anchoredPosition.y;
    const Color startColor = piece->image->color;

    t.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(piece->rectTransform->anchoredPosition.y, startY) << "still resting";
    t.StepSeconds(0.5f);  // 1.0 s: falling for about 0.4 s, not yet fading
    // About 0.4 s of falling at roughly 100 units a second; the tolerance of 3 covers the frame in
    // which the rest ends.
    EXPECT_NEAR(piece->rectTransform->anchoredPosition.y, startY - 40.0f, 3.0f);
    EXPECT_FLOAT_EQ(piece->color.a, startColor.a);
    EXPECT_FLOAT_EQ(piece->image->color.a, startColor.a);
    t.StepSeconds(0.2f);  // 1.2 s: fading for about 0.1 s, and still falling
    ASSERT_TRUE(piece);
    EXPECT_GT(piece->image->color.a, 0.0f);
    EXPECT_LT(piece->image->color.a, 0.75f);
    EXPECT_EQ(piece->image->color.r, startColor.r) << "only the alpha fades";
    // 0.2 s more at the same speed adds 20 units, so the fade does not slow the fall.
    EXPECT_NEAR(piece->rectTransform->anchoredPosition.y, startY - 60.0f, 3.0f);
    t.StepSeconds(0.2f);  // 1.4 s
    EXPECT_FALSE(piece) << "the piece's entity is destroyed once it is clear";
    EXPECT_TRUE(Pieces().empty());
}

TEST_F(HealthBarCutTest, TheDumpShowsTheHealthRecordAndEveryPieceField) {
    bar->healthSystem->Damage(10);
    t.Step();
    // The piece is still resting after one frame, so its own fields are in the dump beside those
    // of the bar.
    const std::string dump = DumpState(t.engine());
    // The names are searched with their quotes, so a longer name that merely contains one of them
    // does not count.
    for (const char* field :
         {"\"barImage\"", "\"damagedBarTemplate\"", "\"healthSystem\"", "\"healthMax\"", "\"health\"",
          "\"rectTransform\"", "\"fallDownTimer\"", "\"fadeTimer\"", "\"image\"", "\"color\""})
        EXPECT_NE(dump.find(field), std::string::npos) << field;
}

}  // namespace
}  // namespace ms::characters
