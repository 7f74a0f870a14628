/*
 * Checks how a hit counter looks for a given count and how it reacts to the player's events. The
 * look is tested through static functions alone; the rest uses a fixture with a player and a
 * label, where the tests raise the events by hand instead of fighting. Attacks, kills and hits
 * each add one to the same count, a hit also shakes the label, and damage to the player starts the
 * count over.
 */
#include <string>

#include <gtest/gtest.h>

#include "characters/BrawlerPlayer.h"
#include "characters/HitCounter.h"
#include "platform/kit/HexColor.h"
#include "platform/render/Camera.h"
#include "tests/characters/BodyPartPlayerFixture.h"

namespace ms::test {
namespace {

using characters::BrawlerPlayer;
using characters::HitCounter;

TEST(HitCounterLook, TheColourRisesEveryTenAndTheFontGrowsFromSixToTwelve) {
    struct Row {
        int n;
        const char* hex;
        float fontSize;
    };
    // The size is 6 + 0.06 per count, held between 6 and 12: 49 gives 8.94 and -3 stays at 6. The
    // rows pair the last count of one colour with the first of the next, and from 50 on the colour
    // no longer changes.
    const Row rows[] = {
        {0, "FFFFFF", 6.0f},    {1, "FFFFFF", 6.06f},   {9, "FFFFFF", 6.54f},   {10, "00A0FF", 6.6f},
        {19, "00A0FF", 7.14f},  {20, "24E100", 7.2f},   {29, "24E100", 7.74f},  {30, "FFE300", 7.8f},
        {39, "FFE300", 8.34f},  {40, "FF7F1C", 8.4f},   {49, "FF7F1C", 8.94f},  {50, "FF3AF2", 9.0f},
        {99, "FF3AF2", 11.94f}, {100, "FF3AF2", 12.0f}, {101, "FF3AF2", 12.0f}, {5000, "FF3AF2", 12.0f},
        {-3, "FFFFFF", 6.0f},
    };
    for (const Row& r : rows) {
        Color expected = kit::ColorFromHex(r.hex), got = HitCounter::CountColor(r.n);
        EXPECT_NEAR(got.r, expected.r, 1e-6f) << r.n;
        EXPECT_NEAR(got.g, expected.g, 1e-6f) << r.n;
        EXPECT_NEAR(got.b, expected.b, 1e-6f) << r.n;
        EXPECT_EQ(got.a, 1.0f) << r.n;
        EXPECT_NEAR(HitCounter::CountFontSize(r.n), r.fontSize, 1e-4f) << r.n;
    }
}

class HitCounterScene : public BodyPartPlayerScene {
protected:
    // Members are built in the order they are declared, so the player exists by the time the label
    // that names it is built.
    Entity& player = Player(R"([{"type": "Player_Base"}, {"type": "PlayerPunch"}, {"type": "BrawlerPlayer"}])");
    BrawlerPlayer& rules = *player.GetComponent<BrawlerPlayer>();
    Entity& label = t.Build(R"({"name": "Counter", "position": [5, 20, 0], "components": [
        {"type": "MeshFilter"}, {"type": "MeshRenderer"}, {"type": "TextLabel", "text": "label"},
        {"type": "HitCounter", "player": "Player"}]})");
    HitCounter& counter = *label.GetComponent<HitCounter>();
    TextLabel& text = *label.GetComponent<TextLabel>();
    MeshRenderer& renderer = *label.GetComponent<MeshRenderer>();

    HitCounterScene() { t.Step(1); }
    // Measured from the position in the label's JSON; change one and the other must follow, or
    // each shake check is off by the difference.
    Vec3 offset() const { return label.transform().localPosition() - Vec3{5, 20, 0}; }
};

TEST_F(HitCounterScene, HiddenUntilTheFirstCountThenEachEventCountsOneAndShowsTheNumber) {
    EXPECT_FALSE(renderer.enabled());
    rules.OnPlayerAttacked.Raise(&rules, {});
    EXPECT_TRUE(renderer.enabled());
    EXPECT_EQ(text.text, "1");
    EXPECT_EQ(counter.shakeIntensity(), 0.0f);  // an attack does not shake the label
    EXPECT_EQ(offset(), Vec3{});
    for (int i = 0; i < 8; ++i) rules.OnEnemyKilled.Raise(&rules, {});
    rules.OnEnemyHit.Raise(&rules, {});
    EXPECT_EQ(counter.hitCount(), 10);
    EXPECT_EQ(text.text, "10");
    EXPECT_NEAR(text.color.b, 1.0f, 1e-6f);  // blue-cyan from 10
    EXPECT_NEAR(text.color.r, 0.0f, 1e-6f);
    EXPECT_NEAR(text.fontSize, 6.6f, 1e-4f);
}

TEST_F(HitCounterScene, AHitShakesTheLabelAroundItsPlaceAndTheShakeCalmsAtHalfAUnitASecond) {
    Camera& camera = *Camera::Main(t.engine());
    for (int i = 0; i < 4; ++i) rules.OnPlayerAttacked.Raise(&rules, {});
    rules.OnEnemyHit.Raise(&rules, {});  // the fifth count
    EXPECT_NEAR(counter.shakeIntensity(), 0.3f, 1e-6f);
    t.Step(1);
    // A frame here lasts 1/80 s, which takes 0.00625 off and leaves 0.29375.
    EXPECT_NEAR(counter.shakeIntensity(), 0.3f - 0.5f / 80.0f, 1e-6f);
    EXPECT_NEAR(offset().Length(), counter.shakeIntensity(), 1e-5f);
    EXPECT_NE(camera.viewOffset, Vec3{});  // the camera shakes too
    Vec3 last = offset();
    t.Step(1);
    EXPECT_NE(offset(), last);  // a new direction every frame
    // Calming 0.3 at 0.5 a second takes 0.6 s in all, and two frames have already gone by, so the
    // shake is over by the end of this wait.
    t.StepSeconds(0.6f);
    EXPECT_LE(counter.shakeIntensity(), 0.0f);
    last = offset();
    t.Step(5);
    EXPECT_EQ(offset(), last);  // once calm it stays where it last was
    // The shake grows with the count, up to 1.2.
    for (int i = 0; i < 100; ++i) rules.OnPlayerAttacked.Raise(&rules, {});
    // This is count 106. The attacks before it raise the count without shaking, so the strength is
    // read only after a hit.
    rules.OnEnemyHit.Raise(&rules, {});
    EXPECT_NEAR(counter.shakeIntensity(), 1.2f, 1e-6f);
    EXPECT_NEAR(text.fontSize, 12.0f, 1e-6f);
}

TEST_F(HitCounterScene, ThePlayerBeingDamagedHidesTheCounterAndTheNextCountStartsAtOne) {
    for (int i = 0; i < 12; ++i) rules.OnEnemyHit.Raise(&rules, {});
    EXPECT_EQ(text.text, "12");
    // The count goes back to 0 together with the hiding; otherwise the next attack would show 13.
    rules.OnPlayerDamaged.Raise(&rules, {});
    EXPECT_FALSE(renderer.enabled());
    EXPECT_EQ(counter.hitCount(), 0);
    rules.OnPlayerAttacked.Raise(&rules, {});
    EXPECT_TRUE(renderer.enabled());
    EXPECT_EQ(text.text, "1");
    // At 12 the green part was 0xA0, about 0.63, so a full 1 shows that the colour was worked out
    // anew for the count of 1.
    EXPECT_EQ(text.color.g, 1.0f);  // white again
    EXPECT_EQ(text.color.b, 1.0f);
    ExpectNoErrors();
}

}  // namespace
}  // namespace ms::test
