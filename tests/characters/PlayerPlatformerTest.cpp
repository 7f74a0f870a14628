#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/PlayerPlatformer.h"
#include "characters/Player_Base.h"
#include "platform/core/Format.h"
#include "platform/physics2d/Body2D.h"
#include "tests/support/Harness.h"

namespace ms::characters {
namespace {

// A ledge on the ground layer (8) whose top is y = 0, 100 units wide from x = -50, a ledge on another
// layer (3) to the right, and the player standing on the first one.
constexpr const char* kLevel = R"({"layers": {"8": "Ground", "9": "Player"}, "settings": {"substeps": 4},
  "entities": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 70}]},
    {"name": "Ledge", "layer": 8, "position": [0, -6, 0], "components": [
        {"type": "Body2D", "bodyType": "static"}, {"type": "BoxCollider2D", "size": [100, 12], "friction": 0}]},
    {"name": "Decor", "layer": 3, "position": [200, -6, 0], "components": [
        {"type": "Body2D", "bodyType": "static"}, {"type": "BoxCollider2D", "size": [100, 12], "friction": 0}]},
    {"name": "Player", "layer": 9, "position": [PLAYER_X, 0.05, 0], "components": [
        {"type": "Body2D", "gravityScale": 20, "fixedRotation": true},
        {"type": "BoxCollider2D", "size": [5, 11], "offset": [0, 5.5], "friction": 0},
        {"type": "Player_Base"}, {"type": "PlayerPlatformer", "platformsLayerMask": 256}],
     "children": [{"name": "Body", "components": [{"type": "MeshFilter"},
                   {"type": "MeshRenderer", "material": "bodyparts/brawler.png"}]}]}]})";

struct Platformer : ::testing::Test {
    test::TestEngine t{test::AtFrameTime(1.0f / 60.0f)};
    PlayerPlatformer* player = nullptr;
    int deaths = 0;

    void Load(float playerX = 0.0f) {
        std::string level = kLevel;
        level.replace(level.find("PLAYER_X"), 8, FormatFloat(playerX));
        t.LoadSceneJson(level, "Platforms");
        player = t.Find("Player").GetComponent<PlayerPlatformer>();
        player->OnDead.Subscribe(*player, [this](Object* sender, const NoArgs&) {
            EXPECT_EQ(sender, player);
            ++deaths;
        });
        t.Step(20);  // settle on the ledge
    }
    /// Presses the keys on the next frame and holds them for `frames` frames; replaces an earlier script.
    void Press(const std::vector<std::string>& keys, int frames = 1) {
        std::string script;
        for (const std::string& k : keys)
            script += "0 key down " + k + "\n" + std::to_string(frames) + " key up " + k + "\n";
        t.PlayScript(script);
    }
    Body2D& body() { return *t.Find("Player").GetComponent<Body2D>(); }
    std::string Playing() {
        const SingleAnimation* a = player->playerBase->GetUnitSkeleton().mainAnimation();
        return a ? a->name : "";
    }
    /// The highest the feet get within `frames` frames.
    float Apex(int frames) {
        float top = -1e9f;
        for (int i = 0; i < frames; ++i) {
            t.Step(1);
            top = std::max(top, player->GetPosition().y);
        }
        return top;
    }
    void ExpectNoErrors() {
        for (const std::string& line : t.log().lines) {
            EXPECT_EQ(line.find("threw"), std::string::npos) << line;
            EXPECT_EQ(line.find("rror"), std::string::npos) << line;
        }
    }
};

TEST_F(Platformer, StartsWalkingRightThenStandsIdleOnTheLedge) {
    t.LoadSceneJson(std::string(kLevel).replace(std::string(kLevel).find("PLAYER_X"), 8, "0"), "Platforms");
    player = t.Find("Player").GetComponent<PlayerPlatformer>();
    t.Step(1);
    EXPECT_TRUE(player->IsGrounded());
    EXPECT_EQ(Playing(), "dBareHands_Idle_Right") << "walk right from the start, idle at once on the ground";
    EXPECT_EQ(player->playerBase->GetUnitAnimation().GetActiveDirection(), Direction8::Right);
    EXPECT_FALSE(player->isDead);
    ExpectNoErrors();
}

TEST_F(Platformer, SpaceUpOrBothInOneFrameMakeOneJumpOfTheSameHeight) {
    Load();
    std::vector<float> apexes;
    for (std::vector<std::string> keys : {std::vector<std::string>{"Space"}, {"Up"}, {"Space", "Up"}}) {
        Press(keys);
        t.Step(1);
        EXPECT_EQ(body().velocity().y, PlayerPlatformer::kJumpVelocity) << keys.size();
        EXPECT_EQ(body().velocity().x, 0.0f);
        // 100 units/s against 196.2 units/s^2: the feet rise about 25.5 units.
        apexes.push_back(Apex(90));
        EXPECT_TRUE(player->IsGrounded());
    }
    EXPECT_NEAR(apexes[0], 25.5f, 1.0f);
    EXPECT_FLOAT_EQ(apexes[1], apexes[0]);
    EXPECT_FLOAT_EQ(apexes[2], apexes[0]);
    ExpectNoErrors();
}

TEST_F(Platformer, JumpingInTheAirDoesNothingNorOnALedgeOutsideTheMask) {
    Load();
    Press({"Space"});
    t.Step(20);  // rising, about 2 units short of the apex
    float vy = body().velocity().y;
    ASSERT_GT(vy, 0.0f);
    ASSERT_LT(vy, 80.0f);
    Press({"Space"});
    t.Step(1);
    EXPECT_LT(body().velocity().y, vy) << "a second jump in mid-air";
    t.Step(120);

    // On the ledge of layer 3 the box cast finds nothing, so there is no jump either.
    Load(200.0f);
    ASSERT_FALSE(player->IsGrounded());
    Press({"Space"});
    t.Step(1);
    EXPECT_LE(body().velocity().y, 0.0f);
}

TEST_F(Platformer, RunsAtFortyStopsAtOnceAndJumpsFaceTheWayTheyMove) {
    Load();
    Press({"A"}, 10);
    t.Step(5);
    EXPECT_EQ(body().velocity().x, -PlayerPlatformer::kRunSpeed);
    EXPECT_EQ(Playing(), "dBareHands_Walk_Left");
    t.Step(6);  // released: the player stops in the frame of the release and idles facing left
    EXPECT_EQ(body().velocity().x, 0.0f);
    EXPECT_EQ(Playing(), "dBareHands_Idle_Left");

    struct Case {
        std::vector<std::string> keys;
        const char* jump;
    };
    // With no horizontal speed at all, x is exactly 0: that counts as right.
    for (const Case& c :
         {Case{{"Space"}, "dBareHands_JumpRight"}, Case{{"Space", "A"}, "dBareHands_JumpLeft"},
          Case{{"Space", "D"}, "dBareHands_JumpRight"}, Case{{"Space", "D", "Left"}, "dBareHands_JumpRight"}}) {
        Press(c.keys, 30);
        t.Step(10);
        EXPECT_FALSE(player->IsGrounded());
        EXPECT_EQ(Playing(), c.jump) << c.keys.size();
        t.Step(80);
    }
    ExpectNoErrors();
}

TEST_F(Platformer, AFallFasterThanThreeHundredKillsOnceAndTheDeadPlayerNoLongerReacts) {
    Load(45.0f);
    Press({"D"}, 400);  // off the ledge's end and down into the depth
    int frames = 0;
    while (!player->isDead && frames < 300) {
        EXPECT_GE(body().velocity().y, PlayerPlatformer::kDeathFallSpeed - 4.0f) << "it would have died earlier";
        t.Step(1);
        ++frames;
    }
    ASSERT_TRUE(player->isDead) << "fell for 5 s without dying";
    EXPECT_EQ(deaths, 1);
    // 300 units/s at 196.2 units/s^2 is 1.53 s of free fall.
    EXPECT_NEAR(frames, 20 + 92, 12);
    EXPECT_EQ(body().velocity(), (Vec2{0, 0}));
    t.Step(30);
    EXPECT_EQ(body().velocity().x, 0.0f) << "D is held, but the dead ignore keys";
    EXPECT_LT(body().velocity().y, 0.0f) << "and still fall";
    PlayerPlatformer::Die_Static();
    t.Step(30);
    EXPECT_EQ(deaths, 1);
    ExpectNoErrors();
}

TEST_F(Platformer, DieStaticKillsTheLatestPlayer) {
    Load();
    ASSERT_EQ(PlayerPlatformer::Instance(), player);
    PlayerPlatformer::Die_Static();
    EXPECT_TRUE(player->isDead);
    EXPECT_EQ(deaths, 1);
    Press({"Space"});
    t.Step(2);
    EXPECT_LE(body().velocity().y, 0.0f);
}

}  // namespace
}  // namespace ms::characters
