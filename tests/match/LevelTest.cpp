// The match's level as generated, checked with the marine's real physics: the flights of its jumps and
// falls are measured on a runway of the test's own, then every deck must lead to every other by jumps,
// drops and walks off edges; a drop-through must clear every deck; and walkers, which only walk and fall,
// must find their way down from every deck to a ship.

#include <cmath>
#include <string>

#include "match/BotRoute.h"
#include "match/DeckGraph.h"
#include "match/EnemyMove.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "tests/match/RangeFixture.h"

namespace ms::match::test {
namespace {

constexpr float kRunwayTop = 60.0f;

class LevelTest : public RangeFixture {
protected:
    void SetUp() override {
        RangeFixture::SetUp();
        // Far above the level, long and with nothing over it: a deck like the level's for measuring on.
        t().Build(R"({"name": "Runway", "tag": "Ground", "layer": "Ground", "position": [0, 59.95, 0],
            "components": [{"type": "BoxCollider2D", "size": [400, 0.1], "friction": 1.0}]})");
    }

    /// The level's decks and hulls as the graph sees them (the runway left out).
    std::vector<DeckGraph::Deck> Decks() {
        std::vector<DeckGraph::Deck> decks;
        for (Entity* e : t().scene().AllEntities()) {
            if (e->name == "Runway" || !(e->CompareTag("Ground") || e->CompareTag("MotherShip"))) continue;
            for (Collider2D* c : e->GetComponents<Collider2D>())
                if (!c->IsTrigger()) decks.push_back({e->name, c->bounds(), c->IsOneWay()});
        }
        return decks;
    }
    /// The marine's collider box around its feet.
    Rect Body() {
        const Rect b = marine().GetComponent<BoxCollider2D>()->bounds();
        const Vec2 feet = marine().transform().position().xy();
        return {b.x - feet.x, b.y - feet.y, b.width, b.height};
    }

    void StandOnRunway(float x) {
        marine().transform().SetPosition({x, kRunwayTop + 0.02f, 0.0f});
        body().SetVelocity({});
        t().StepSeconds(0.5f);
        ASSERT_EQ(body().velocity().y, 0.0f);
    }
    /// Records the feet, step by step, until they are back down at the height they left from.
    Flight Record(Vec2 from) {
        Flight f;
        for (int step = 0; step < 200; ++step) {
            t().Step(1);  // one physics step a frame at this frame time
            const Vec2 feet = marine().transform().position().xy() - from;
            f.feet.push_back(feet);
            if (step > 2 && body().velocity().y == 0.0f) break;
        }
        return f;
    }
    /// A jump after `runUp` seconds of holding D from rest, holding D in the air when `steer` is set.
    Flight Jump(float runUp, bool steer) {
        StandOnRunway(-100.0f);
        t().input().SetKey(Key::D, runUp > 0.0f || steer);
        t().StepSeconds(runUp);
        const Vec2 from = marine().transform().position().xy();
        move().Jump();
        if (!steer) t().input().SetKey(Key::D, false);
        Flight f = Record(from);
        t().input().SetKey(Key::D, false);
        return f;
    }
    /// A fall from the runway's height in the open, starting at `speed` to the right.
    Flight Fall(float speed, bool steer) {
        marine().transform().SetPosition({150.0f, kRunwayTop + 5.0f, 0.0f});
        body().SetVelocity({});
        t().engine().Get<Physics2D>().SyncTransforms();
        const Vec2 from = marine().transform().position().xy();
        body().SetVelocity({speed, 0.0f});
        t().input().SetKey(Key::D, steer);
        Flight f;
        for (int step = 0; step < 150; ++step) {
            t().Step(1);
            f.feet.push_back(marine().transform().position().xy() - from);
        }
        t().input().SetKey(Key::D, false);
        return f;
    }

    DeckGraph Graph() {
        std::vector<Flight> jumps = {Jump(0.0f, false), Jump(0.0f, true), Jump(0.3f, true), Jump(1.0f, true),
                                     Jump(1.0f, false)};
        // The first fall, from rest, is also the drop-through's.
        std::vector<Flight> falls = {Fall(0.0f, false), Fall(1.0f, false), Fall(move().finalVelocity, true)};
        // Collisions with the decks stay off for 0.2 s after a drop: ten steps.
        return DeckGraph(Decks(), Body(), std::move(jumps), std::move(falls), 10);
    }
};

TEST_F(LevelTest, AJumpLiftsTheFeetAboutTwoAndAThirdUnits) {
    const Flight up = Jump(0.0f, false);
    float apex = 0.0f;
    for (Vec2 p : up.feet) apex = std::max(apex, p.y);
    EXPECT_NEAR(apex, 2.33f, 0.15f) << "the tiers of the level are laid out for this jump";
}

TEST_F(LevelTest, TheBotsModelOfTheMarinesFlightsFollowsItsRealOnes) {
    // The bot plans its ways between decks with this model; it must fly as the marine does.
    MarineBody model;
    model.mass = body().mass();
    model.gravityScale = body().gravityScale();
    model.linearDrag = body().linearDrag();
    model.gravity = t().engine().Get<Physics2D>().gravity();
    model.finalVelocity = move().finalVelocity;
    struct Row {
        const char* what;
        bool steer;
    };
    for (const Row row : {Row{"straight up", false}, Row{"steered", true}}) {
        SCOPED_TRACE(row.what);
        const Flight real = Jump(0.0f, row.steer);
        const Flight modelled = FlyModel(model, true, row.steer);
        ASSERT_GT(real.feet.size(), 40u);
        for (size_t i = 0; i + 1 < real.feet.size(); ++i)
            EXPECT_LT(Distance(real.feet[i], modelled.feet[i]), 0.05f) << "step " << i;
    }
}

TEST_F(LevelTest, EveryDeckLeadsToEveryOtherByJumpsDropsAndWalks) {
    const DeckGraph graph = Graph();
    ASSERT_GE(graph.decks().size(), 8u);
    for (int from = 0; from < static_cast<int>(graph.decks().size()); ++from) {
        std::string missing;
        for (int to : graph.Unreachable(from)) missing += " " + graph.decks()[static_cast<size_t>(to)].name;
        EXPECT_TRUE(missing.empty()) << "from " << graph.decks()[static_cast<size_t>(from)].name << " never to"
                                     << missing;
    }
}

TEST_F(LevelTest, ADropThroughClearsEveryDeck) {
    const int ground = t().scene().LayerNumber("Ground");
    int decks = 0;
    for (const DeckGraph::Deck& deck : Decks()) {
        Entity& e = t().Find("Level/" + deck.name);
        if (e.layer() != ground) continue;  // the floor and the hulls are not dropped through
        SCOPED_TRACE(deck.name);
        ++decks;
        const float top = deck.box.yMax();
        marine().transform().SetPosition({deck.box.Center().x, top + 0.02f, 0.0f});
        body().SetVelocity({});
        t().StepSeconds(0.5f);
        ASSERT_NEAR(marine().transform().position().y, top, 0.05f) << "stands on the deck first";
        move().Jump();
        Stick({0.0f, -1.0f});
        t().Step(1);
        Stick({});
        t().StepSeconds(1.0f);
        EXPECT_LT(marine().transform().position().y, top - 1.0f) << "came out under the deck";
    }
    EXPECT_GE(decks, 6);
}

TEST_F(LevelTest, WalkersWanderDownFromEveryDeckToAShip) {
    // A walker turns where its ground probe, just ahead of it, finds nothing below within its reach; where it
    // finds a deck it walks on and falls onto it. So from each deck's edges it either turns or goes down.
    const Entity& walker = *t().engine().Template("Enemy");
    const EnemyMove& move = *walker.GetComponent<EnemyMove>();
    const Vec3 scale = walker.transform().localScale();
    const Vec3 probe = walker.transform().Find("GroundProbe")->localPosition();
    const float probeUp = probe.y * scale.y, reach = move.distance;

    const std::vector<DeckGraph::Deck> all = Decks();
    std::vector<DeckGraph::Deck> decks, ships;
    for (const DeckGraph::Deck& d : all)
        (t().Find("Level/" + d.name).CompareTag("MotherShip") ? ships : decks).push_back(d);
    const auto reachesShip = [&](const Rect& deck) {
        return std::any_of(ships.begin(), ships.end(), [&](const DeckGraph::Deck& s) {
            return deck.yMax() < s.box.yMax() && deck.xMax() >= s.box.x - 0.05f && deck.x <= s.box.xMax() + 0.05f;
        });
    };
    const auto below = [&](float x, float y) {
        int best = -1;
        for (int i = 0; i < static_cast<int>(decks.size()); ++i) {
            const Rect& b = decks[static_cast<size_t>(i)].box;
            if (x > b.x && x < b.xMax() && b.yMax() < y && b.yMax() >= y - reach &&
                (best < 0 || b.yMax() > decks[static_cast<size_t>(best)].box.yMax()))
                best = i;
        }
        return best;
    };
    for (const DeckGraph::Deck& start : decks) {
        // Follow every way down until a deck that runs into a ship.
        std::vector<bool> seen(decks.size(), false);
        std::vector<size_t> open{static_cast<size_t>(&start - decks.data())};
        bool toShip = false;
        while (!open.empty() && !toShip) {
            const Rect box = decks[open.back()].box;
            open.pop_back();
            toShip = reachesShip(box);
            for (float edge : {box.x - 0.01f, box.xMax() + 0.01f}) {
                const int next = below(edge, box.yMax() + probeUp);
                if (next >= 0 && !seen[static_cast<size_t>(next)]) {
                    seen[static_cast<size_t>(next)] = true;
                    open.push_back(static_cast<size_t>(next));
                }
            }
        }
        EXPECT_TRUE(toShip) << "walkers landing on " << start.name << " patrol it for ever";
    }
}

}  // namespace
}  // namespace ms::match::test
