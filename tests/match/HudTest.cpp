// The match's HUD as laid out on a 1280 x 720 screen: plates, arrows, the gun-mode panel and the controls
// each keep a place of their own, and the marine's deck shows between the plates and the controls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/GunModeDisplay.h"
#include "match/ShootingScript.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "tests/support/Harness.h"

namespace ms::match {
namespace {

using test::TestEngine;

// Every test here gets a freshly loaded SampleScene that has already run two frames, so it reads
// places from the finished scene and may change guns or panels without touching the next test.
class Hud : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can look
        // entities up without asking again whether the scene loaded.
        ASSERT_TRUE(t.engine().LoadSceneNow("SampleScene", &error)) << error;
        t.Step(2);
    }
    Rect ScreenRect(const std::string& path) { return t.Find(path).GetComponent<RectTransform>()->ScreenRect(); }

    TestEngine t;
};

// One axis with enough room is enough, and a distance equal to the gap passes. With a gap of 4, a
// box ending at x = 100 is apart from one starting at 104, but from one starting at 103 only if
// they are apart in y.
bool Apart(const Rect& a, const Rect& b, float gap) {
    return a.xMax() + gap <= b.x || b.xMax() + gap <= a.x || a.yMax() + gap <= b.y || b.yMax() + gap <= a.y;
}

// HUD/GunMode is hidden while the single shot is on, yet its rectangle is measured like the
// others, so its place is kept free for when it appears.
const char* const kPlates[] = {"HUD/ScorePlate", "HUD/BestPlate", "HUD/IntervalPlate", "HUD/GunMode", "HUD/Demo"};
const char* const kControls[] = {"Controls/Joystick", "Controls/JumpButton", "Controls/ShootButton",
                                 "Controls/PauseButton"};
const char* const kArrows[] = {"Arrows/LeftArrow",      "Arrows/LeftUpArrow",  "Arrows/LeftDownArrow",
                               "Arrows/RightDownArrow", "Arrows/RightUpArrow", "Arrows/RightArrow",
                               "Arrows/UpArrow",        "Arrows/DownArrow"};

TEST_F(Hud, PlatesArrowsAndControlsEachHaveAPlaceOfTheirOwn) {
    std::vector<std::string> all;
    for (const char* p : kPlates) all.push_back(p);
    for (const char* p : kControls) all.push_back(p);
    for (const char* p : kArrows) all.push_back(p);
    const Rect screen{0, 0, 1280, 720};
    for (size_t i = 0; i < all.size(); ++i) {
        const Rect a = ScreenRect(all[i]);
        EXPECT_TRUE(a.x >= screen.x && a.y >= screen.y && a.xMax() <= screen.xMax() && a.yMax() <= screen.yMax())
            << all[i] << " is on the screen";
        // Starting at i + 1 takes each pair once and never a box against itself: 17 boxes make 136
        // pairs.
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_TRUE(Apart(a, ScreenRect(all[j]), 4.0f)) << all[i] << " and " << all[j] << " overlap";
    }
}

TEST_F(Hud, TheMarinesDeckShowsBetweenThePlatesAndTheControls) {
    const Camera& camera = *t.Find("Marine/Main Camera").GetComponent<Camera>();
    const Vec3 feet = t.Find("Marine").transform().position();
    // Screen pixels from the top: the feet, and the head of a walker as tall as the template's collider.
    const float feetY = camera.WorldToScreenPoint(feet).y;
    const float headY = camera.WorldToScreenPoint(feet + Vec3{0.0f, 1.3f, 0.0f}).y;
    // Both comparisons at the end read "smaller y" as "higher up", so the test stops here if that
    // does not hold.
    ASSERT_LT(headY, feetY) << "screen y grows downwards";
    float controlsTop = 720.0f, platesBottom = 0.0f;
    // The pause button is left out, so its place has no say in where the controls begin.
    for (const char* c : {"Controls/Joystick", "Controls/JumpButton", "Controls/ShootButton"})
        controlsTop = std::min(controlsTop, ScreenRect(c).y);
    for (const char* p : kPlates) platesBottom = std::max(platesBottom, ScreenRect(p).yMax());
    EXPECT_LT(feetY, controlsTop) << "the deck the marine stands on is above the controls";
    EXPECT_GT(headY, platesBottom) << "and a walker on it below the plates";
}

TEST_F(Hud, TheGunModePanelShowsTheModeAndItsShotsLeftAndHidesForTheSingleShot) {
    ShootingScript& guns = *t.Find("Marine").GetComponent<ShootingScript>();
    Entity& panel = t.Find("HUD/GunMode");
    EXPECT_FALSE(panel.activeSelf());
    struct Row {
        void (*set)(ShootingScript&);
        const char* caption;
        const char* icon;
    };
    const Row rows[] = {
        {[](ShootingScript& g) { g.spreader = true, g.spreaderReamining = 7; }, "SPREAD \u00D77", "pickup-spread"},
        {[](ShootingScript& g) { g.megaGun = true, g.megaGunRemainging = 42; }, "MEGA \u00D742", "pickup-mega"},
        {[](ShootingScript& g) { g.bigGun = true, g.bigGunReamining = 3; }, "BIG \u00D73", "pickup-big"},
    };
    for (const Row& row : rows) {
        // Only the flags are cleared. The spread's count of 7 is not reset when the mega row runs,
        // so the caption has to take the count of the mode that is on.
        guns.spreader = guns.megaGun = guns.bigGun = false;
        row.set(guns);
        t.Step(1);
        EXPECT_TRUE(panel.activeSelf()) << row.caption;
        EXPECT_EQ(t.Find("HUD/GunMode/Label").GetComponent<Text>()->text, row.caption);
        EXPECT_NE(t.Find("HUD/GunMode/Icon").GetComponent<UiImage>()->sprite.path.find(row.icon), std::string::npos);
    }
    // Again the counts are not reset, so the panel has to hide because no mode is on, not because
    // no shots are left.
    guns.spreader = guns.megaGun = guns.bigGun = false;
    t.Step(1);
    EXPECT_FALSE(panel.activeSelf());
}

}  // namespace
}  // namespace ms::match
