/*
 * Runs Animator state machines built from JSON and checks the state, the pose or sprite they leave
 * on the entity, and the triggers they use up. The harness steps the engine in fixed frames of
 * 0.05 s, so each step count below stands for an exact clip time. Tests set a parameter first and
 * then step, because transitions are taken during a frame and not inside the setter. The last
 * tests leave the state machine out and sample keys and clips directly.
 */
#include "platform/animator/Animator.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/animator/AnimatorModule.h"
#include "platform/core/Engine.h"
#include "platform/render/ArtLibrary.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/EngineHarness.h"

namespace ms {
namespace {

// The tests tell sprites apart by their path, so the pixels only have to exist.
ArtPiece Dot(Color c) { return {Image(4, 4, c), 4.0f}; }

test::EngineOptions AnimatorOnly() {
    test::EngineOptions o;
    o.dt = 0.05f;
    // InstallRender has to come before the art is added, because the library is reached through
    // RenderSystem.
    o.install = [](Engine& engine) {
        InstallRender(engine);
        InstallAnimator(engine);
        ArtLibrary& art = engine.Get<RenderSystem>().art();
        art.Add("test/red", [] { return Dot({1, 0, 0, 1}); });
        art.Add("test/green", [] { return Dot({0, 1, 0, 1}); });
        art.Add("test/blue", [] { return Dot({0, 0, 1, 1}); });
    };
    return o;
}

// A door: its panel slides up 10 units over 0.5 s when "Open" turns on and back when it turns off, and
// shakes for 0.4 s on "OpenFail" while closed.
constexpr const char* kDoor = R"({"name": "Door", "components": [{"type": "Animator",
  "parameters": [{"name": "Open", "type": 0}, {"name": "OpenFail", "type": 1}],
  "defaultState": "Closed",
  "states": [
    {"name": "Closed", "clip": {"target": "Panel", "positionKeys": [{"time": 0, "value": [0, 0, 0]}]}},
    {"name": "Opening", "clip": {"target": "Panel",
      "positionKeys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 10, 0]}]}},
    {"name": "Closing", "clip": {"target": "Panel",
      "positionKeys": [{"time": 0, "value": [0, 10, 0]}, {"time": 0.5, "value": [0, 0, 0]}]}},
    {"name": "OpenFail", "clip": {"target": "Panel", "rotationKeys": [{"time": 0, "value": [0, 0, 0]},
      {"time": 0.1, "value": [0, 0, 8]}, {"time": 0.3, "value": [0, 0, -8]}, {"time": 0.4, "value": [0, 0, 0]}]}}],
  "transitions": [
    {"from": "Closed", "to": "Opening", "conditions": [{"parameter": "Open", "value": true}]},
    {"from": "Opening", "to": "Closing", "conditions": [{"parameter": "Open", "value": false}]},
    {"from": "Closing", "to": "Opening", "conditions": [{"parameter": "Open", "value": true}]},
    {"from": "Closing", "to": "Closed", "hasExitTime": true, "exitTime": 1},
    {"from": "Closed", "to": "OpenFail", "conditions": [{"parameter": "OpenFail"}]},
    {"from": "OpenFail", "to": "Closed", "hasExitTime": true, "exitTime": 1}]}],
  "children": [{"name": "Panel"}]})";

// The door is built on the first call to Door(), so tests that build an entity of their own do not
// get one. Panel() looks the child up by path and therefore needs Door() to have been called
// before it.
class AnimatorTest : public testing::Test {
protected:
    AnimatorTest() : t(AnimatorOnly()) {}
    Animator& Door() {
        // Later calls return the same Animator; building again would add a second door to the
        // scene.
        if (!door) door = &t.Build(kDoor).Require<Animator>();
        return *door;
    }
    Vec3 Panel() { return t.Find("Door/Panel").transform().localPosition(); }
    test::EngineHarness t;
    Animator* door = nullptr;
};

TEST_F(AnimatorTest, ABooleanOpensTheDoorWhichStaysOpenUntilItIsCleared) {
    Animator& a = Door();
    EXPECT_EQ(a.currentState(), "Closed");
    t.Step(3);
    EXPECT_EQ(a.currentState(), "Closed");
    a.SetBool("Open", true);
    // The first of the five frames enters Opening at 0 s and the other four add 0.2 s. The slide
    // covers 10 units in 0.5 s, so the panel stands at 0.2 / 0.5 * 10 = 4.
    t.Step(5);  // 0.25 s into the slide
    EXPECT_EQ(a.currentState(), "Opening");
    EXPECT_NEAR(Panel().y, 4.0f, 1e-3f) << "keys are interpolated (the frame that entered the state counts from 0)";
    // Two more seconds, far past the 0.5 s clip. Opening has no exit-time transition, so only
    // clearing "Open" can leave it.
    t.Step(40);
    EXPECT_EQ(a.currentState(), "Opening");
    EXPECT_EQ(Panel(), (Vec3{0, 10, 0})) << "a clip that does not loop holds its last pose";
    a.SetBool("Open", false);
    // One second covers the 0.5 s slide back and the exit-time transition that follows it to
    // Closed.
    t.Step(20);
    EXPECT_EQ(a.currentState(), "Closed");
    EXPECT_EQ(Panel(), (Vec3{0, 0, 0}));
    // Closed to Opening, Opening to Closing, Closing to Closed.
    EXPECT_EQ(a.transitionCount(), 3);
}

TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndIsConsumedByIt) {
    Animator& a = Door();
    a.SetTrigger("OpenFail");
    // A single frame both takes the transition and clears the trigger.
    t.Step();
    EXPECT_EQ(a.currentState(), "OpenFail");
    EXPECT_FALSE(a.IsTriggerSet("OpenFail"));
    // Three frames after entry the clip is at 0.15 s, a quarter of the way from 8 degrees at 0.1 s
    // to -8 at 0.3 s, so z is about 4. One frame more would land on the zero crossing at 0.2 s and
    // the check would fail.
    t.Step(3);
    EXPECT_NE(t.Find("Door/Panel").transform().localEulerAngles().z, 0.0f) << "the panel shakes";
    // That makes 14 frames, 0.7 s, since the trigger was set. An exitTime of 1 therefore cannot
    // mean one second; it fits the end of the 0.4 s clip.
    t.Step(10);
    EXPECT_EQ(a.currentState(), "Closed") << "back once the shake has played";
    t.Step(10);
    EXPECT_EQ(a.currentState(), "Closed") << "no second shake: the trigger was used up";
    EXPECT_EQ(a.transitionCount(), 2);
}

TEST_F(AnimatorTest, ATriggerNoTransitionTestsStaysSetUntilOneCan) {
    Animator& a = Door();
    a.SetBool("Open", true);
    t.Step(2);
    // Only the transition out of Closed tests this trigger, and the door is in Opening, so nothing
    // uses it up.
    a.SetTrigger("OpenFail");  // an open door has no refusal
    t.Step(20);
    EXPECT_EQ(a.currentState(), "Opening");
    EXPECT_TRUE(a.IsTriggerSet("OpenFail"));
    // Left set, the trigger would start the shake as soon as the door got back to Closed.
    a.ResetTrigger("OpenFail");
    a.SetBool("Open", false);
    t.Step(20);
    EXPECT_EQ(a.currentState(), "Closed");
    EXPECT_FALSE(a.IsTriggerSet("OpenFail"));
}

TEST_F(AnimatorTest, ParametersAreCheckedByNameAndType) {
    Animator& a = Door();
    // A name that was not declared throws, and so does a setter of the wrong kind: "Open" has type
    // 0, a boolean, and "OpenFail" type 1, a trigger.
    EXPECT_THROW(a.SetBool("Opne", true), std::invalid_argument);
    EXPECT_THROW(a.SetTrigger("Open"), std::invalid_argument);
    EXPECT_THROW(a.SetBool("OpenFail", true), std::invalid_argument);
    a.SetBool("Open", true);
    EXPECT_TRUE(a.GetBool("Open"));
}

TEST_F(AnimatorTest, AnAnyStateTransitionLeavesEveryOtherStateAndSpriteFramesPlayAtTheirRate) {
    // No defaultState is given, so the machine starts in the first state listed, Dark. Its sprite
    // is already in place after Build, before any frame has run.
    Entity& e = t.Build(R"({"name": "Lamp", "components": [{"type": "SpriteRenderer"}, {"type": "Animator",
      "parameters": [{"name": "Off", "type": 1}, {"name": "Lit", "type": 0}],
      "states": [
        {"name": "Dark", "clip": {"spriteFrames": ["test/blue"]}},
        {"name": "Blink", "clip": {"loop": true, "framesPerSecond": 10, "spriteFrames": ["test/red", "test/green"]}}],
      "transitions": [
        {"from": "Any", "to": "Dark", "conditions": [{"parameter": "Off"}]},
        {"from": "Dark", "to": "Blink", "conditions": [{"parameter": "Lit", "value": true}]}]}]})");
    Animator& a = e.Require<Animator>();
    auto& renderer = e.Require<SpriteRenderer>();
    EXPECT_EQ(a.currentState(), "Dark");
    EXPECT_EQ(renderer.sprite.path, "test/blue");
    a.SetBool("Lit", true);
    t.Step();  // enters Blink at 0 s
    EXPECT_EQ(renderer.sprite.path, "test/red");
    // At 10 frames a second the frame number is time * 10: 0.1 s gives 1, green, and 0.2 s gives
    // 2, which wraps to 0, red.
    t.Step(2);  // 0.1 s
    EXPECT_EQ(renderer.sprite.path, "test/green");
    t.Step(2);  // 0.2 s: looped
    EXPECT_EQ(renderer.sprite.path, "test/red");
    // "Lit" has to be cleared as well, or Dark would lead straight back to Blink.
    a.SetBool("Lit", false);
    a.SetTrigger("Off");
    t.Step();
    EXPECT_EQ(a.currentState(), "Dark");
    EXPECT_EQ(renderer.sprite.path, "test/blue");
    t.Step(3);
    EXPECT_EQ(a.currentState(), "Dark") << "an any-state transition does not re-enter its own target";
    EXPECT_FALSE(a.IsTriggerSet("Off"));
}

TEST_F(AnimatorTest, SpriteFramesAtAHighRateHeldForSecondsStayOnTheirLastFrame) {
    // Frame numbers past the int range: 5 s at a billion frames a second.
    Entity& e = t.Build(R"({"name": "Lamp", "components": [{"type": "SpriteRenderer"}, {"type": "Animator",
      "states": [{"name": "Blink", "clip": {"framesPerSecond": 1e9, "spriteFrames": ["test/red", "test/green"],
        "positionKeys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1e9, "value": [0, 0, 0]}]}}]}]})");
    // Frame 5 * 1e9 = 5,000,000,000 is above the 32-bit limit of 2,147,483,647, and it must still
    // resolve to the last of two sprites. Advance takes the 5 s in one call instead of 100 harness
    // frames.
    e.Require<Animator>().Advance(5.0f);
    EXPECT_EQ(e.Require<SpriteRenderer>().sprite.path, "test/green");
}

// Each row breaks one rule: an unknown state at either end of a transition, an unknown parameter,
// default state or target, key times that go backwards, and a parameter name used twice.
TEST_F(AnimatorTest, ABadStateMachineIsReportedWithTheFieldAtFault) {
    struct Row {
        // A fragment of the Animator's JSON object, without the braces around it.
        const char* json;
        // Path of the field that the message has to name, with list positions counted from 0.
        const char* field;
    };
    const Row rows[] = {
        {R"("states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}])", "transitions[0].to"},
        {R"("states": [{"name": "A"}], "transitions": [{"from": "Z", "to": "A"}])", "transitions[0].from"},
        {R"("states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Q"}]}])",
         "transitions[0].conditions[0].parameter"},
        {R"("states": [{"name": "A"}], "defaultState": "B")", "defaultState"},
        {R"("states": [{"name": "A", "clip": {"target": "Nowhere"}}])", "states[0].clip.target"},
        {R"("states": [{"name": "A", "clip": {"positionKeys": [{"time": 1}, {"time": 0.5}]}}])",
         "states[0].clip.positionKeys[1].time"},
        {R"("parameters": [{"name": "P"}, {"name": "P", "type": 1}], "states": [{"name": "A"}])", "parameters[1].name"},
    };
    for (const Row& row : rows) {
        // Clearing the log keeps a message from an earlier row from satisfying this one.
        t.log().lines.clear();
        // The added ending closes the Animator, the component list and the entity. Build does not
        // throw on bad data here; the fault is read from the log.
        t.Build(std::string(R"({"name": "Bad", "components": [{"type": "Animator", )") + row.json + "}]}");
        EXPECT_TRUE(t.log().Contains(std::string("Animator on Bad: ") + row.field))
            << row.field << "\n"
            << (t.log().lines.empty() ? "" : t.log().lines.back());
    }
}

}  // namespace
}  // namespace ms

namespace ms {
namespace {

TEST(AnimatorClip, SamplesKeysLinearlyAndHoldsTheEnds) {
    // Two keys share the time 1.0, which makes a jump: x nears 10 from the left, and at exactly
    // 1.0 the later key wins with 20. Halfway through each slope, 0.75 s gives 5 and 1.5 s gives
    // 10.
    const std::vector<AnimatorKey> keys{{0.5f, {0, 0, 0}}, {1.0f, {10, 0, 0}}, {1.0f, {20, 0, 0}}, {2.0f, {0, 0, 0}}};
    struct Row {
        float time;
        float x;
    };
    for (Row row :
         {Row{-1.0f, 0}, Row{0.5f, 0}, Row{0.75f, 5}, Row{1.0f, 20}, Row{1.5f, 10}, Row{2.0f, 0}, Row{9.0f, 0}})
        EXPECT_FLOAT_EQ(SampleKeys(keys, row.time).x, row.x) << "at " << row.time << " s";
    // With no keys there is no end to hold, and the result is a default Vec3.
    EXPECT_EQ(SampleKeys({}, 1.0f), (Vec3{}));
}

TEST(AnimatorClip, ALoopingClipWrapsAndAHeldOneStaysOnItsLastPose) {
    test::EngineHarness t(AnimatorOnly());
    Entity& e = t.scene().CreateEntity("Spinner");
    AnimatorClip clip;
    clip.scaleKeys = {{0.0f, {1, 1, 1}}, {1.0f, {3, 3, 1}}};
    clip.loop = true;
    // 1.5 s wraps to 0.5 s in a clip of 1 s, so the scale is halfway from 1 to 3. Without the loop
    // the same time holds the last key, 3.
    clip.Apply(e.transform(), 1.5f);
    EXPECT_FLOAT_EQ(e.transform().localScale().x, 2.0f);
    clip.loop = false;
    clip.Apply(e.transform(), 1.5f);
    EXPECT_FLOAT_EQ(e.transform().localScale().x, 3.0f);
    EXPECT_FLOAT_EQ(clip.Duration(), 1.0f);
}

}  // namespace
}  // namespace ms
