/*
 * Tests Require, which returns a component by reference or throws MissingReference where there is
 * none. The tests first call it directly on entities and components, then from inside an Update,
 * where the exception has to end in the log and not in the caller of Step. The helper behaviour
 * reaches across to another entity, so one frame can hold a failing and a working user side by
 * side.
 */
#include <gtest/gtest.h>

#include "tests/platform/core/Recorder.h"
#include "tests/support/EngineHarness.h"

namespace ms::test {

/// Counts on the Recorder of another entity, which it requires every frame. Outside the anonymous
/// namespace, so that the dispatcher's report names it plainly.
class RecorderNeeder : public Behaviour {
public:
    Ref<Entity> other;
    // Goes up only after Require has returned, so it counts the updates that got through, not
    // those that were started.
    int frames = 0;
    void Update() override {
        other->Require<Recorder>().counter += 1;
        ++frames;
    }
};

namespace {

EngineOptions CoreOnly() {
    EngineOptions o;
    o.install = RegisterTestTypes;
    return o;
}

TEST(EntityRequire, GivesTheComponentFoundByTypeOrBaseType) {
    EngineHarness t(CoreOnly());
    Entity& e = t.scene().CreateEntity("E");
    Recorder& first = e.AddComponent<Recorder>();
    e.AddComponent<Recorder>();
    PartnerUser& user = e.AddComponent<PartnerUser>();
    EXPECT_EQ(&e.Require<Recorder>(), &first) << "the first of its type, as GetComponent";
    // Both Recorders and the PartnerUser are Behaviours; the one added first is returned.
    EXPECT_EQ(&e.Require<Behaviour>(), static_cast<Behaviour*>(&first));
    EXPECT_EQ(&e.Require<PartnerUser>(), &user);
    EXPECT_EQ(&user.Require<Recorder>(), &first) << "a component asks its entity";
    EXPECT_EQ(&e.Require<Transform>(), &e.transform());
}

TEST(EntityRequire, AMissingComponentThrowsMissingReferenceNamingTheEntityAndType) {
    EngineHarness t(CoreOnly());
    Entity& parent = t.scene().CreateEntity("Parent");
    Entity& child = t.scene().CreateEntity("Child", &parent.transform());
    PartnerUser& user = child.AddComponent<PartnerUser>();
    // Caught by hand and not with EXPECT_THROW, because the text matters too: it gives the path
    // from the parent, "Parent/Child".
    try {
        child.Require<Recorder>();
        ADD_FAILURE() << "no throw";
    } catch (const MissingReference& e) {
        EXPECT_STREQ(e.what(), "\"Parent/Child\" has no Recorder");
    }
    EXPECT_THROW(user.Require<Recorder>(), MissingReference);
    // A component that was destroyed is gone once the frame has ended.
    Entity& other = t.scene().CreateEntity("Other");
    other.AddComponent<Recorder>().Destroy();
    t.Step();
    EXPECT_THROW(other.Require<Recorder>(), MissingReference);
}

TEST(EntityRequire, TheDispatcherReportsAMissingComponentAndTheFrameGoesOn) {
    EngineHarness t(CoreOnly());
    Entity& bare = t.scene().CreateEntity("Bare");
    Entity& holder = t.scene().CreateEntity("Holder");
    Recorder& recorder = holder.AddComponent<Recorder>();
    Entity& users = t.scene().CreateEntity("Users");
    // Added before the working one, so that its exception comes first in the frame and could stop
    // the other if it were not caught per behaviour.
    RecorderNeeder& broken = users.AddComponent<RecorderNeeder>();
    RecorderNeeder& fine = users.AddComponent<RecorderNeeder>();
    // References are set before the first Step, since Update uses them straight away.
    broken.other = &bare;
    fine.other = &holder;
    t.Step(2);
    EXPECT_EQ(broken.frames, 0);
    EXPECT_EQ(fine.frames, 2) << "the behaviour after the broken one still runs";
    EXPECT_EQ(recorder.counter, 2);
    const std::string report =
        "Error in RecorderNeeder.Update on \"Users\": MissingReference: \"Bare\" has no Recorder";
    int reports = 0;
    // Each matching line adds 1, so other lines in the log do not disturb the count.
    for (const std::string& line : t.log().lines) reports += line.find(report) != std::string::npos;
    EXPECT_EQ(reports, 2) << "one line per frame";
}

}  // namespace
}  // namespace ms::test
