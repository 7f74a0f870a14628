/*
 * Checks how a component finds its subsystem and leaves it again through SubsystemLink. Member
 * registers with Roster, which keeps a list, while ClockReader merely connects to Clock, which has
 * none. The install function decides which subsystems an engine has, so the last test can leave
 * Roster out and look at the error path.
 */
#include "platform/core/SubsystemLink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "tests/support/EngineHarness.h"

namespace ms::test {

// Roster needs only pointers to Member, while Member calls into Roster, so the name is declared
// ahead.
class Member;

// A subsystem that keeps a list of its components, as rendering and physics do.
class Roster : public Subsystem {
public:
    using Subsystem::Subsystem;
    // Returns the size after adding, so the first member gets 1 and the second 2.
    int Add(Member& member) {
        members.push_back(&member);
        return static_cast<int>(members.size());
    }
    void Remove(Member& member) {
        std::erase(members, &member);
        ++removals;
    }
    std::vector<Member*> members;
    int removals = 0;
};

class Member : public Component {
public:
    SubsystemLink<Roster> roster;
    int number = 0;
    void OnCreate() override { number = roster.Register(*this); }
    void OnDestroy() override { roster.Unregister(*this); }
};

// A subsystem its components only use, without a list.
class Clock : public Subsystem {
public:
    using Subsystem::Subsystem;
};

class ClockReader : public Component {
public:
    SubsystemLink<Clock> clock;
    // Clock has neither Add nor Remove, so its users connect and disconnect instead of
    // registering.
    void OnCreate() override { clock.Connect(*this); }
    void OnDestroy() override { clock.Disconnect(); }
};

EngineOptions Installing(std::function<void(Engine&)> install) {
    EngineOptions o;
    o.install = std::move(install);
    return o;
}

TEST(SubsystemLink, RegistersOnCreateAndLeavesOnDestroyOnce) {
    EngineHarness t(Installing([](Engine& e) {
        e.AddSubsystem<Roster>();
        e.AddSubsystem<Clock>();
    }));
    Roster& roster = t.engine().Get<Roster>();
    Entity& a = t.scene().CreateEntity("A");
    Member& first = a.AddComponent<Member>();
    Member& second = t.scene().CreateEntity("B").AddComponent<Member>();
    EXPECT_EQ(roster.members, (std::vector<Member*>{&first, &second}));
    EXPECT_EQ(second.number, 2) << "Register hands back what the subsystem's Add returns";
    EXPECT_EQ(first.roster.get(), &roster);

    ClockReader& reader = a.AddComponent<ClockReader>();
    EXPECT_EQ(reader.clock.get(), &t.engine().Get<Clock>()) << "a subsystem without a list is only found";

    // Taken before the destroy, because the reference named first dangles after the Step.
    Ref<Member> gone(first);
    a.Destroy();
    t.Step();
    EXPECT_FALSE(gone);
    EXPECT_EQ(roster.members, (std::vector<Member*>{&second}));
    // A second removal would leave the list looking right, so the calls are counted as well.
    EXPECT_EQ(roster.removals, 1);
}

TEST(SubsystemLink, AMissingSubsystemIsReportedInTheComponentsNameAndTheFrameGoesOn) {
    EngineHarness t(Installing([](Engine& e) { e.AddSubsystem<Clock>(); }));
    Entity& e = t.scene().CreateEntity("Lonely");
    // The error in OnCreate is logged and doesn't reach this caller, which still gets its
    // component.
    Member& member = e.AddComponent<Member>();
    EXPECT_TRUE(
        t.log().Contains("Error in Member.OnCreate on \"Lonely\": MissingReference: the subsystem Roster is "
                         "not installed; add its module when assembling the engine"))
        << (t.log().lines.empty() ? "" : t.log().lines.back());
    EXPECT_FALSE(member.roster);
    EXPECT_THROW((void)member.roster->members, MissingReference) << "using the link reports it again, never a null";
    EXPECT_THROW(t.engine().Get<Roster>(), MissingReference) << "outside a callback it reaches the caller";
    // Find answers with null where Get throws, for callers that can do without the subsystem.
    EXPECT_EQ(t.engine().Find<Roster>(), nullptr);
    // A component that never managed to register must still go away cleanly with its entity.
    e.Destroy();
    t.Step();
    EXPECT_EQ(t.scene().entityCount(), 0u);
}

}  // namespace ms::test
