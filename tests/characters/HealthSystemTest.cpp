/*
 * Checks the arithmetic of a health system and the order of its events. The table test gives each
 * case a fresh system, brings it into its starting state, and only then attaches a HealthEvents
 * recorder, so the recorded names belong to the one change under test. The other tests follow the
 * normalized value down to zero, Die called by itself, and a listener whose entity is destroyed
 * between two raises.
 */
#include "characters/HealthSystem.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/core/Entity.h"
#include "tests/support/Harness.h"

namespace ms::characters {
namespace {

// Records the events of one health system in the order they were raised.
class HealthEvents {
public:
    HealthEvents(HealthSystem& health, Component& owner) {
        Record(health.OnHealthChanged, owner, "changed");
        Record(health.OnDamaged, owner, "damaged");
        Record(health.OnHealed, owner, "healed");
        Record(health.OnDead, owner, "dead");
        health_ = &health;
    }
    std::vector<std::string> seen;

private:
    void Record(HealthSystem::HealthEvent& event, Component& owner, std::string name) {
        // The handler keeps a pointer to this recorder, so the recorder must stay where it is and
        // live as long as events can still be raised to its owner.
        event.Subscribe(owner, [this, name](HealthSystem* sender, const NoArgs&) {
            EXPECT_EQ(sender, health_) << "the sender is the health system itself";
            seen.push_back(name);
        });
    }
    HealthSystem* health_ = nullptr;
};

class HealthSystemTest : public ::testing::Test {
protected:
    test::TestEngine t;
    Entity& owner = t.Build(R"({"name": "Owner"})");
};

using Events = std::vector<std::string>;
const Events kDamaged{"changed", "damaged"};
const Events kKilled{"changed", "damaged", "dead"};
const Events kHealed{"changed", "healed"};

struct Change {
    const char* name;
    int max;
    int damageFirst;  // brings the health system into its starting state, unrecorded
    bool heal;
    int amount;
    int expectedHealth;
    Events expectedEvents;
};

TEST_F(HealthSystemTest, DamageAndHealKeepTheBoundsAndRaiseTheirEventsInOrder) {
    // Each method clamps on one side only. Damage stops at 0 but not at the maximum, so -20 on 100
    // gives 120; Heal stops at the maximum but not at 0, so -20 on 10 gives -10. Taking the lowest
    // int from 100 does not fit an int, so the largest int is expected.
    const Change cases[] = {
        {"damage within health", 100, 0, false, 30, 70, kDamaged},
        {"damage past the remaining health stops at 0", 100, 80, false, 50, 0, kKilled},
        {"damage of exactly the remaining health", 100, 60, false, 40, 0, kKilled},
        {"damage at 0 dies again", 100, 100, false, 5, 0, kKilled},
        {"damage of 0 still reports", 100, 0, false, 0, 100, kDamaged},
        {"heal past the maximum stops there", 100, 30, true, 50, 100, kHealed},
        {"heal of a full health system still reports", 100, 0, true, 10, 100, kHealed},
        {"heal of a dead one never announces it", 100, 100, true, 10, 10, kHealed},
        {"a negative damage heals past the maximum", 100, 0, false, -20, 120, kDamaged},
        {"a negative heal goes below 0 without dying", 100, 90, true, -20, -10, kHealed},
        {"the lowest damage saturates instead of overflowing", 100, 0, false, std::numeric_limits<int>::min(),
         std::numeric_limits<int>::max(), kDamaged},
        {"the largest damage stops at 0", 100, 0, false, std::numeric_limits<int>::max(), 0, kKilled},
    };
    for (const Change& c : cases) {
        SCOPED_TRACE(c.name);
        HealthSystem health(c.max);
        // With damageFirst 80 and amount 50, health goes from 100 to 20 here and to 0 below, and
        // only the second change is recorded.
        if (c.damageFirst != 0) health.Damage(c.damageFirst);
        HealthEvents events(health, owner.transform());
        if (c.heal)
            health.Heal(c.amount);
        else
            health.Damage(c.amount);
        EXPECT_EQ(health.health(), c.expectedHealth);
        EXPECT_EQ(health.healthMax(), c.max);
        EXPECT_EQ(events.seen, c.expectedEvents);
        // Being dead follows from the current health alone: the case ending at -10 is dead
        // although no dead event was raised, and the one healed from 0 to 10 is alive again.
        EXPECT_EQ(health.IsDead(), c.expectedHealth <= 0);
    }
}

TEST_F(HealthSystemTest, NormalizedHealthRunsFromOneToZeroAndAnEmptyMaximumIsDeadFromTheStart) {
    HealthSystem health(100);
    EXPECT_FLOAT_EQ(health.GetHealthNormalized(), 1.0f);
    EXPECT_FALSE(health.IsDead());
    health.Damage(25);
    EXPECT_FLOAT_EQ(health.GetHealthNormalized(), 0.75f);
    health.Damage(1000);
    EXPECT_FLOAT_EQ(health.GetHealthNormalized(), 0.0f);
    EXPECT_TRUE(health.IsDead());

    HealthSystem empty(0);
    EXPECT_TRUE(empty.IsDead());
    EXPECT_FLOAT_EQ(empty.GetHealthNormalized(), 0.0f) << "not NaN";
}

TEST_F(HealthSystemTest, DieRaisesOnlyDeadAndADestroyedListenerHearsNothing) {
    HealthSystem health(10);
    Entity& listener = t.Build(R"({"name": "Listener"})");
    HealthEvents gone(health, listener.transform());
    HealthEvents stays(health, owner.transform());
    health.Die();
    EXPECT_EQ(stays.seen, Events{"dead"});
    EXPECT_EQ(health.health(), 10);
    listener.Destroy();
    // Lets the listener's destruction take effect before the next raise. The recorder itself
    // outlives its owner, so its list can still be read.
    t.Step();
    health.Damage(10);
    EXPECT_EQ(gone.seen, Events{"dead"});
    EXPECT_EQ(stays.seen, (Events{"dead", "changed", "damaged", "dead"}));
}

}  // namespace
}  // namespace ms::characters
