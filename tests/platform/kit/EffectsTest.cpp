/*
 * Runs the kit's short-lived effects through their whole life and checks that they clean up after
 * themselves. Shells and blood drops share one spawner object per kind, which draws its particles
 * as quads of a single mesh, so particle and quad counts have to agree. Muzzle flashes, flying
 * bodies and popups are entities of their own and are looked for by name once their time is up.
 * The tint flash and the warning go back to rest instead and can be started again.
 */
#include <gtest/gtest.h>

#include "platform/kit/BloodSpawner.h"
#include "platform/kit/FlyingBody.h"
#include "platform/kit/MeshParticleSystem.h"
#include "platform/kit/MuzzleFlash.h"
#include "platform/kit/PopupText.h"
#include "platform/kit/ShellSpawner.h"
#include "platform/kit/TintFlash.h"
#include "platform/kit/WarningTooltip.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/Harness.h"

namespace ms::test {
namespace {

using namespace ms::kit;

// Goes through inactive entities too, which the flying body test relies on when it counts its
// hidden original.
int Count(TestEngine& t, const std::string& name) {
    int n = 0;
    for (Entity* e : t.scene().AllEntities()) n += e->name == name;
    return n;
}

TEST(ShellSpawner, ShellsFlyOffComeToRestAndStayUpToTheCap) {
    TestEngine t;
    ShellSpawner::Spawn(t.engine(), {0, 0, 0}, {0, 3, 0});
    ShellSpawner& shells = ShellSpawner::Instance(t.engine());
    EXPECT_EQ(Count(t, "Kit Shells"), 1);
    auto& particles = *shells.GetComponent<MeshParticleSystem>();
    EXPECT_EQ(particles.quadCount(), 1);
    t.StepSeconds(2.0f);
    EXPECT_EQ(shells.flyingCount(), 0);
    EXPECT_EQ(shells.shellCount(), 1);
    // It went up, the way it was thrown, and stopped there.
    const Vec3 rest = shells.GetComponent<MeshFilter>()->mesh().vertices[0];
    EXPECT_GT(rest.y, 4.0f);
    EXPECT_LT(std::abs(rest.x), 3.0f);
    shells.maxShells = 5;
    // With the one at rest this makes nine shells; four have to go to keep the cap of five, and
    // their quads with them.
    for (int i = 0; i < 8; ++i) ShellSpawner::Spawn(t.engine(), {0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(shells.shellCount(), 5);
    EXPECT_EQ(particles.quadCount(), 5);
    EXPECT_EQ(&ShellSpawner::Instance(t.engine()), &shells);
}

TEST(ShellSpawner, SeenFromTheSideAShellArcsUpFallsBelowItsStartFadesAndGoesAfterItsLifetime) {
    TestEngine t;
    Entity& e =
        t.Build(R"({"name": "Shells", "components": [{"type": "ShellSpawner", "gravity": 300, "lifetime": 1}]})");
    ShellSpawner& shells = *e.GetComponent<ShellSpawner>();
    t.Step();
    shells.SpawnShell({0, 0, 0}, {1, 1, 0});
    ASSERT_EQ(shells.shellCount(), 1);
    float highest = 0.0f;
    // The peak is tracked on the way because the shell is already below its start when the half
    // second is over.
    for (int i = 0; i < 30; ++i) {  // half a second
        t.Step();
        highest = std::max(highest, shells.shells().front().position.y);
    }
    const ShellSpawner::Shell& shell = shells.shells().front();
    EXPECT_GT(highest, 1.0f) << "thrown up first";
    EXPECT_LT(shell.position.y, 0.0f) << "then pulled down past where it started";
    EXPECT_GT(shell.position.x, 1.0f);
    EXPECT_FALSE(shell.resting);
    const Mesh& mesh = *e.GetComponent<MeshFilter>()->sharedMesh();
    t.StepSeconds(0.3f);
    // A quad has four vertices, so its number times 4 is the index of its first colour. The shell
    // is read from the list anew, as the steps in between may have changed that list.
    EXPECT_LT(mesh.colors[static_cast<size_t>(shells.shells().front().quad) * 4].a, 1.0f) << "fading";
    // Brings the shell's age to about 1.05 seconds, just past its lifetime of 1.
    t.StepSeconds(0.25f);
    EXPECT_EQ(shells.shellCount(), 0);
    EXPECT_EQ(e.GetComponent<MeshParticleSystem>()->quadCount(), 0);
}

TEST(BloodSpawner, ABurstLandsAsSplatsThatFadeAndGo) {
    TestEngine t;
    BloodSpawner::Spawn(t.engine(), {10, 0, 0}, {1, 0, 0});
    BloodSpawner& blood = BloodSpawner::Instance(t.engine());
    const int burst = blood.dropCount();
    EXPECT_EQ(burst, blood.dropsPerBurst + 1);  // the drops and the splat on the spot
    t.StepSeconds(1.0f);
    // Every drop landed ahead of the spot, within the spray's 35 degrees.
    const Mesh& mesh = blood.GetComponent<MeshFilter>()->mesh();
    // Goes through the triangles' indices, so vertices that no triangle uses are not looked at.
    // Corners are compared rather than centres, hence the slack of 4 units behind the spot.
    for (uint32_t i : mesh.triangles) EXPECT_GT(mesh.vertices[i].x, 10.0f - 4.0f);
    EXPECT_EQ(blood.dropCount(), burst);
    // The second already played leaves room for the flight, so the last drop to land has also had
    // its full time to lie and fade.
    t.StepSeconds(blood.splatSeconds + blood.fadeSeconds);
    EXPECT_EQ(blood.dropCount(), 0);
    EXPECT_EQ(blood.GetComponent<MeshParticleSystem>()->quadCount(), 0);
}

TEST(MuzzleFlash, AFlashShowsBrieflyAndRemovesItself) {
    TestEngine t;
    Entity& flash = MuzzleFlash::Show(t.engine(), {1, 2, 0});
    EXPECT_EQ(flash.transform().position(), (Vec3{1, 2, 0}));
    EXPECT_TRUE(flash.GetComponent<SpriteRenderer>()->sprite);
    t.Step(2);
    EXPECT_EQ(Count(t, "Muzzle Flash"), 1);
    t.StepSeconds(0.1f);
    // Counted by name because the entity is gone by now and the flash reference must not be used
    // any more.
    EXPECT_EQ(Count(t, "Muzzle Flash"), 0);
}

TEST(FlyingBody, ACopyFliesOffTurnsFadesAndGoes) {
    TestEngine t;
    Entity& original = t.scene().CreateEntity("Body");
    original.AddComponent<SpriteRenderer>().SetSprite(
        Sprite::Whole(std::make_shared<Texture>(Image(4, 4, Color::White()), "b")));
    original.SetActive(false);
    Entity& copy = FlyingBody::Create(t.engine(), original, {0, 0, 0}, {-2, 0, 0});
    EXPECT_TRUE(copy.IsActiveInHierarchy());
    t.StepSeconds(0.5f);
    // The copy covers more than 20 units in half a second, which is over 40 units a second.
    EXPECT_LT(copy.transform().position().x, -20.0f);
    EXPECT_NEAR(copy.transform().position().y, 0.0f, 1e-3f);
    EXPECT_NE(copy.transform().localEulerAngles().z, 0.0f);
    t.StepSeconds(0.7f);
    // 1.2 seconds in, the copy is fading; 0.3 seconds later it has removed itself, and its
    // reference is no longer valid.
    EXPECT_LT(copy.GetComponent<SpriteRenderer>()->color.a, 0.6f);
    t.StepSeconds(0.3f);
    EXPECT_EQ(Count(t, "Body"), 1);  // only the hidden original is left
}

TEST(TintFlash, AFullFlashFadesToNothingInASixthOfASecond) {
    TestEngine t;
    Entity& e = t.scene().CreateEntity("Dummy");
    Entity& body = t.scene().CreateEntity("Body", &e.transform());
    auto& renderer = body.AddComponent<MeshRenderer>();
    // The flash sits on the parent and the renderer on a child, so the tint has to reach down the
    // hierarchy.
    auto& flash = e.AddComponent<TintFlash>();
    t.Step();
    flash.Flash({1, 0, 0, 1});
    // No step lies between, so the tint is set by the call itself.
    EXPECT_EQ(renderer.material().tint(), (Color{1, 0, 0, 1}));
    t.Step(5);
    EXPECT_GT(renderer.material().tint().a, 0.0f);
    // Eleven steps in all are 0.183 seconds, just past a sixth of a second (0.167); after five, at
    // 0.083, the tint still showed.
    t.Step(6);
    EXPECT_EQ(renderer.material().tint().a, 0.0f);
    EXPECT_FALSE(flash.IsFlashing());
    flash.Flash({0, 1, 0, 1});
    EXPECT_EQ(renderer.material().tint(), (Color{0, 1, 0, 1}));
}

TEST(PopupText, RisesAndIsGoneAfterItsTime) {
    TestEngine t;
    PopupText::Create(t.engine(), "+1", {0, 0, 0});
    t.StepSeconds(1.0f);
    Entity* popup = t.scene().Find("Popup Text");
    ASSERT_NE(popup, nullptr);
    EXPECT_GT(popup->transform().position().y, 0.0f);
    // 2.1 seconds after its creation the popup is gone, so it is searched for again rather than
    // read through the old pointer.
    t.StepSeconds(1.1f);
    EXPECT_EQ(t.scene().Find("Popup Text"), nullptr);
}

TEST(WarningTooltip, AWarningShowsForTwoSecondsByDefault) {
    TestEngine t;
    WarningTooltip::Show(t.engine(), "Cannot attack!");
    WarningTooltip& warning = WarningTooltip::Instance(t.engine());
    Entity* panel = t.scene().Find("Kit Warning Tooltip/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsActiveInHierarchy());
    EXPECT_EQ(t.scene().Find("Kit Warning Tooltip/Panel/Text")->GetComponent<Text>()->text, "Cannot attack!");
    t.StepSeconds(1.9f);
    EXPECT_TRUE(warning.IsShown());
    t.StepSeconds(0.2f);
    EXPECT_FALSE(warning.IsShown());
    // The panel is switched off, not destroyed, so the pointer from before stays good and a later
    // warning can show it again.
    EXPECT_FALSE(panel->IsActiveInHierarchy());
    // A new warning replaces the old one at once.
    WarningTooltip::Show(t.engine(), "First", 5);
    // The first warning still had 5 seconds to go; being hidden after 0.6 shows that the new time
    // replaces the old one and does not add to it.
    WarningTooltip::Show(t.engine(), "Second", 0.5f);
    t.StepSeconds(0.6f);
    EXPECT_FALSE(warning.IsShown());
    EXPECT_EQ(warning.text(), "Second");
}

// On a touch screen the warning comes up at the finger that asked for it, and stays there once it lifts.
TEST(WarningTooltip, ATouchPlacesTheWarningAtTheFinger) {
    TestEngine t;
    t.PlayScript("0 touch down 1 400 300\n1 touch up 1\n");
    // One step plays the touch down alone, so the finger is still on the screen when the warning
    // is asked for. It lifts during the next three steps, and the panel must not move with that.
    t.Step();
    WarningTooltip::Show(t.engine(), "Cannot attack!");
    t.Step(3);
    ASSERT_TRUE(WarningTooltip::Instance(t.engine()).IsShown());
    const Rect panel = t.scene().Find("Kit Warning Tooltip/Panel")->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(panel.x, 400.0f, 40.0f);
    EXPECT_NEAR(panel.y, 300.0f, 40.0f);
}

}  // namespace
}  // namespace ms::test
