/*
 * Each test builds an engine through EngineHarness, moves it on with Step, and checks what the
 * behaviours saw. Recorder behaviours append "label:callback" lines to one journal that is shared
 * across the whole program, and Take reads and clears it, so an expected list covers just the span
 * since the last Take. Where a check needs to know whether an object is still alive, it holds a
 * Ref, since a plain reference would dangle after a destroy. Destroys and scene loads are
 * requested during a frame and carried out at its end, which is why many checks come in pairs
 * around a Step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/core/Recorder.h"
#include "tests/support/EngineHarness.h"

namespace ms::test {
namespace {

EngineOptions CoreOnly() {
    EngineOptions o;
    o.install = RegisterTestTypes;
    o.dt = 0.02f;  // one physics step per frame keeps the journal readable
    return o;
}

// The exchange hands back the lines and leaves the journal empty in one go. The journal outlives
// each test, so a test that compares whole lists first calls this to drop lines left by its own
// setup or by an earlier test.
std::vector<std::string> Take() { return std::exchange(Journal(), {}); }

TEST(Lifecycle, CallbacksRunInFrameOrder) {
    EngineHarness t(CoreOnly());
    Take();
    Entity& e = t.scene().CreateEntity("E");
    e.AddComponent<Recorder>().label = "a";
    // OnCreate/OnEnable ran inside AddComponent, before the label was set.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:create", "r:enable"}));
    // The first frame has the extra "start", ahead of the physics step; the second frame below
    // shows that it isn't repeated.
    t.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:start", "a:step", "a:update", "a:late"}));
    t.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:step", "a:update", "a:late"}));
}

TEST(Lifecycle, DisabledBehaviourGetsNoFrameCallbacks) {
    EngineHarness t(CoreOnly());
    Entity& e = t.scene().CreateEntity("E");
    auto& r = e.AddComponent<Recorder>();
    r.SetEnabled(false);
    // Drops the create, enable and disable lines of the setup, so the empty check below speaks for
    // the three frames alone.
    Take();
    t.Step(3);
    EXPECT_TRUE(Take().empty());
    r.SetEnabled(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:enable"}));
    t.Step();
    // Start wasn't used up by the three disabled frames: it waits for the first frame in which the
    // behaviour is enabled.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:start", "r:step", "r:update", "r:late"}));
    // Switching the entity off reaches its behaviour as OnDisable at once, without a Step in
    // between.
    e.SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:disable"}));
    t.Step();
    EXPECT_TRUE(Take().empty());
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    EngineHarness t(CoreOnly());
    Entity& parent = t.scene().CreateEntity("Parent");
    Entity& child = t.scene().CreateEntity("Child", &parent.transform());
    // After the destroys are processed, parent and child are dangling references; only these Refs
    // may be asked about them.
    Ref<Entity> parentRef(parent), childRef(child);
    Ref<Recorder> rec(child.AddComponent<Recorder>());
    t.Step();
    Take();

    parent.Destroy();
    // Still there for the rest of the frame.
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(rec);
    // Runs the pending destroys without a whole frame, so the journal can hold nothing but the
    // teardown lines. The Recorder sits on the child while only the parent was destroyed, so the
    // destroy has to pass down the tree.
    t.scene().ProcessDestroys();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(rec);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:disable", "r:destroy"}));
    EXPECT_EQ(t.scene().Find("Parent"), nullptr);
    EXPECT_EQ(t.scene().entityCount(), 0u);
    // The throw comes from following the Ref; the cast merely discards the value.
    EXPECT_THROW((void)rec->counter, MissingReference);
    t.Step();
    EXPECT_TRUE(Take().empty());
}

TEST(Lifecycle, MissingReferenceIsLoggedAndEveryOtherBehaviourRuns) {
    EngineHarness t(CoreOnly());
    Entity& a = t.scene().CreateEntity("Broken");
    a.AddComponent<PartnerUser>();  // partner never set
    Entity& b = t.scene().CreateEntity("Fine");
    auto& target = b.AddComponent<Recorder>();
    auto& user = b.AddComponent<PartnerUser>();
    user.partner = &target;
    t.Step(3);
    // PartnerUser counts a frame only after it has used its partner, so 3 means that three updates
    // ran to the end despite the errors on the other entity.
    EXPECT_EQ(user.frames, 3);
    EXPECT_EQ(target.counter, 3);
    int errors = 0;
    for (const auto& line : t.log().lines)
        if (line.find("MissingReference") != std::string::npos) {
            ++errors;
            // A report has to name the behaviour type, the callback, the entity and the type that
            // the reference should have pointed to.
            EXPECT_NE(line.find("PartnerUser"), std::string::npos) << line;
            EXPECT_NE(line.find("Update"), std::string::npos) << line;
            EXPECT_NE(line.find("\"Broken\""), std::string::npos) << line;
            EXPECT_NE(line.find("Recorder"), std::string::npos) << line;
        }
    EXPECT_EQ(errors, 3);  // one line per frame, and the engine goes on
}

TEST(Lifecycle, ReferenceToDestroyedTargetIsReportedAsDestroyed) {
    EngineHarness t(CoreOnly());
    Entity& e = t.scene().CreateEntity("User");
    auto& user = e.AddComponent<PartnerUser>();
    Entity& other = t.scene().CreateEntity("Target");
    user.partner = &other.AddComponent<Recorder>();
    t.Step();
    other.Destroy();
    t.Step(2);  // the target lives to the end of the frame in which it was destroyed
    EXPECT_TRUE(t.log().Contains("has been destroyed"));
    // One count comes from the first Step and one from the frame in which the target was destroyed
    // but still alive. The last frame throws before it counts, so the total stays at 2.
    EXPECT_EQ(user.frames, 2);
}

TEST(Lifecycle, SceneReloadKeepsSurvivorsAndEndsTheRest) {
    EngineHarness t(CoreOnly());
    // The function fills the scene when it is loaded; registering it creates no entity yet.
    t.engine().RegisterScene("Level",
                             [](Scene& s) { s.CreateEntity("Fresh").AddComponent<Recorder>().label = "fresh"; });
    Entity& music = t.scene().CreateEntity("Music");
    music.AddComponent<Recorder>().label = "music";
    music.KeepAcrossLoads();
    Entity& old = t.scene().CreateEntity("Old");
    old.AddComponent<Recorder>().label = "old";
    Ref<Entity> musicRef(music), oldRef(old);
    t.Step();
    Take();

    // This only asks for the load. The swap happens inside the Step below, after which the
    // reference named old must not be used.
    t.engine().LoadScene("Level");
    EXPECT_TRUE(oldRef) << "a load waits for the end of the frame";
    t.Step();
    EXPECT_FALSE(oldRef);
    EXPECT_TRUE(musicRef);
    auto journal = Take();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "old:destroy"), journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "music:destroy"), journal.end());
    EXPECT_EQ(t.scene().name(), "Level");
    EXPECT_NE(t.scene().Find("Fresh"), nullptr);
    EXPECT_NE(t.scene().Find("Music"), nullptr);
    // A further frame shows that the survivor still gets its updates and that the entity built by
    // the load gets its Start here.
    t.Step();
    journal = Take();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "music:update"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "fresh:start"), journal.end());
}

// Leaves the scene from its own Update, making a survivor on the way out (a way back to a menu).
class Leaver : public Behaviour {
public:
    void Update() override {
        // Makes the guide and the load request happen once, however many updates this behaviour
        // gets. The flag is set before the work begins.
        if (left_) return;
        left_ = true;
        Entity& guide = scene().CreateEntity("Guide");
        guide.AddComponent<Recorder>().label = "guide";
        guide.KeepAcrossLoads();
        engine().LoadScene("Level");
    }

private:
    bool left_ = false;
};

// The guide is created in the middle of an update, in the same frame that ends the scene, so its
// Start may still be due when the scene changes. The count of exactly 1 shows that Start is
// neither lost nor run twice over the three frames.
TEST(Lifecycle, SurvivorMadeInTheFrameOfALoadStartsInTheNextScene) {
    EngineHarness t(CoreOnly());
    t.engine().RegisterScene("Level", [](Scene& s) { s.CreateEntity("Fresh"); });
    t.scene().CreateEntity("Menu").AddComponent<Leaver>();
    Take();
    t.Step(3);
    auto journal = Take();
    EXPECT_EQ(t.scene().name(), "Level");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "guide:start"), 1);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "guide:update"), journal.end());
}

TEST(Lifecycle, SpawnedBehaviourStartsBeforeItsFirstStep) {
    EngineHarness t(CoreOnly());
    // Lets the scene run a frame first, so the entity below joins a scene already in motion.
    t.Step();
    Take();
    t.scene().CreateEntity("Late").AddComponent<Recorder>().label = "late";
    Take();
    t.Step();
    auto journal = Take();
    // Stops the test here if the journal is too short, because the next lines index into it.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "late:start");
    EXPECT_EQ(journal[1], "late:step");
}

// What an entity's contacts are sent to: its behaviours in the order they were added, one destroyed
// hearing nothing once gone, one added later hearing from then on, and none of its other components.
TEST(Lifecycle, BehavioursHearSentCallbacksInTheOrderAddedUntilDestroyed) {
    EngineHarness t(CoreOnly());
    Entity& e = t.scene().CreateEntity("E");
    e.AddComponent<Recorder>().label = "a";
    auto& b = e.AddComponent<Recorder>();
    b.label = "b";
    // Collects the labels in the order in which the scene calls the behaviours. The static_cast
    // holds only while every behaviour on this entity is a Recorder.
    auto send = [&] {
        std::vector<std::string> heard;
        t.scene().SendToBehaviours(e, "Test", [&](Behaviour& r) { heard.push_back(static_cast<Recorder&>(r).label); });
        return heard;
    };
    t.Step();  // started
    EXPECT_EQ(send(), (std::vector<std::string>{"a", "b"}));
    b.Destroy();
    t.Step();
    EXPECT_EQ(send(), (std::vector<std::string>{"a"})) << "gone at the end of the frame: hears nothing more";
    e.AddComponent<Recorder>().label = "c";
    t.Step();
    EXPECT_EQ(send(), (std::vector<std::string>{"a", "c"}));
    // Leaves the shared journal empty for whichever test runs next.
    Take();
}

}  // namespace
}  // namespace ms::test
