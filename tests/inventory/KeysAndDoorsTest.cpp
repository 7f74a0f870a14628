/*
 * Feeds a KeyHolder keys and door contacts, partly through stepped physics and partly by calling
 * its trigger handler directly, and reads the result from its key list, the doors' animators and
 * the log. The base fixture builds one holder and three doors; the derived fixture adds a canvas
 * whose panel listens to that same holder and draws one icon per key. A direct call changes keys,
 * flags and icons at once, while animator states move on and destroyed entities leave only in a
 * later Step, so where a test steps matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inventory/DoorAnims.h"
#include "inventory/Key.h"
#include "inventory/KeyDoor.h"
#include "inventory/KeyHolder.h"
#include "inventory/UI_KeyHolder.h"
#include "platform/animator/Animator.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "tests/support/Harness.h"

namespace ms::inventory {
namespace {

using KeyType = Key::KeyType;
using Keys = std::vector<KeyType>;

// Builds the JSON of one door. Parameter type 0 is read back below with GetBool and type 1 with
// IsTriggerSet. No transition leaves Open, so a door that reached it stays there even if the flag
// is cleared. The Refuse clip moves nothing: its two equal keys only give the state a length of
// 0.3 s, after which the exit-time transition leads back to Closed. The number in keyType selects
// the colour: 0 red, 1 green, 2 blue.
std::string Door(const std::string& name, int keyType, float x) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 0, 0], "components": [
      {"type": "BoxCollider", "size": [4, 4]},
      {"type": "Animator", "parameters": [{"name": "Open", "type": 0}, {"name": "OpenFail", "type": 1}],
       "states": [{"name": "Closed"}, {"name": "Open"}, {"name": "Refuse", "clip": {"positionKeys": [
         {"time": 0, "value": [0, 0, 0]}, {"time": 0.3, "value": [0, 0, 0]}]}}],
       "transitions": [{"from": "Closed", "to": "Open", "conditions": [{"parameter": "Open"}]},
                       {"from": "Closed", "to": "Refuse", "conditions": [{"parameter": "OpenFail"}]},
                       {"from": "Refuse", "to": "Closed", "hasExitTime": true}]},
      {"type": "DoorAnims"}, {"type": "KeyDoor", "keyType": )" +
           std::to_string(keyType) + "}]}";
}

// The holder stands at x = -50 and the nearest door at x = 40, so stepping the physics never makes
// them touch. Door contacts in these tests therefore come only from explicit OnTriggerEnter calls.
class KeysAndDoors : public testing::Test {
protected:
    void SetUp() override {
        // Gravity is off so that the holder stays where it is however many steps a test runs.
        holder = &game.Build(R"({"name": "Holder", "position": [-50, 0, 0], "components": [
            {"type": "Body2D", "gravityScale": 0}, {"type": "CircleCollider", "radius": 1.5, "isTrigger": true},
            {"type": "KeyHolder"}]})")
                      .Require<KeyHolder>();
        game.Build(Door("RedDoor", 0, 40));
        game.Build(Door("GreenDoor", 1, 60));
        game.Build(Door("BlueDoor", 2, 80));
    }
    // Asks for the base type, because the door's JSON declares a box collider while the handler
    // takes any Collider2D.
    Collider2D& ColliderOf(const std::string& path) { return game.Find(path).Require<Collider2D>(); }
    Animator& AnimatorOf(const std::string& path) { return game.Find(path).Require<Animator>(); }

    test::TestEngine game;
    KeyHolder* holder = nullptr;
};

TEST_F(KeysAndDoors, TouchingAKeyTakesItLogsItAndRemovesItFromTheLevel) {
    // The key's circle spans x from -49 to -47 and the holder's reaches to -48.5, so they overlap
    // from the start and no movement is needed.
    game.Build(R"({"name": "RedKey", "position": [-48, 0, 0], "components": [
        {"type": "CircleCollider", "radius": 1, "isTrigger": true}, {"type": "Key", "keyType": 0}]})");
    game.Step(3);
    EXPECT_EQ(holder->GetKeyList(), (Keys{KeyType::Red}));
    EXPECT_EQ(game.log().Count("Added Key: Red"), 1);
    EXPECT_EQ(game.scene().Find("RedKey"), nullptr);
}

TEST_F(KeysAndDoors, TwoCollidersTouchingAKeyInOneStepTakeItOnce) {
    // Key and holder share one centre, so both of the holder's colliders touch the key in the same
    // step. The second contact arrives before the key's entity is gone and must find it already
    // taken; otherwise the list would hold two blue keys.
    game.Find("Holder").AddComponent<CircleCollider2D>();
    game.Build(R"({"name": "BlueKey", "position": [-50, 0, 0], "components": [
        {"type": "CircleCollider", "radius": 1, "isTrigger": true}, {"type": "Key", "keyType": 2}]})");
    game.Step(3);
    EXPECT_EQ(holder->GetKeyList(), (Keys{KeyType::Blue}));
    EXPECT_EQ(game.log().Count("Added Key: Blue"), 1);
}

TEST_F(KeysAndDoors, ADoorOpensWithAKeyOfItsColourAndUsesItUp) {
    holder->AddKey(KeyType::Red);
    holder->AddKey(KeyType::Blue);
    // The handler uses up the key and sets the flag immediately. The state name is checked only
    // after the Step below, since that is when the animator follows its transition.
    holder->OnTriggerEnter(ColliderOf("BlueDoor"));
    EXPECT_EQ(holder->GetKeyList(), (Keys{KeyType::Red}));
    EXPECT_TRUE(AnimatorOf("BlueDoor").GetBool("Open"));
    game.Step();
    EXPECT_EQ(AnimatorOf("BlueDoor").currentState(), "Open");
    game.Step(30);
    EXPECT_EQ(AnimatorOf("BlueDoor").currentState(), "Open") << "it stays open";
}

TEST_F(KeysAndDoors, DoorAnimsSetAndClearTheOpenFlagAndFireTheRefusal) {
    auto& anims = game.Find("RedDoor").Require<DoorAnims>();
    Animator& door = AnimatorOf("RedDoor");
    anims.OpenDoor();
    EXPECT_TRUE(door.GetBool("Open"));
    anims.CloseDoor();
    EXPECT_FALSE(door.GetBool("Open"));
    anims.PlayOpenFailAnim();
    // No step has run since the trigger was fired, so the animator has not consumed it yet.
    EXPECT_TRUE(door.IsTriggerSet("OpenFail"));
}

TEST_F(KeysAndDoors, ADoorWithoutItsKeyRefusesAndChangesNoKeys) {
    holder->AddKey(KeyType::Red);
    holder->OnTriggerEnter(ColliderOf("GreenDoor"));
    EXPECT_EQ(holder->GetKeyList(), (Keys{KeyType::Red}));
    Animator& door = AnimatorOf("GreenDoor");
    EXPECT_FALSE(door.GetBool("Open"));
    EXPECT_TRUE(door.IsTriggerSet("OpenFail"));
    // One step takes the transition to Refuse and consumes the trigger, which is why the flag
    // checked as set above must now read false.
    game.Step();
    EXPECT_EQ(door.currentState(), "Refuse");
    EXPECT_FALSE(door.IsTriggerSet("OpenFail"));
    // Thirty steps outlast the 0.3 s Refuse clip, so the door has returned to Closed and could
    // refuse again.
    game.Step(30);
    EXPECT_EQ(door.currentState(), "Closed");
}

// The key list may hold duplicates, and using a key removes one entry rather than every key of
// that colour.
TEST_F(KeysAndDoors, TwoRedKeysOpenOneRedDoorAndOneKeyIsLeft) {
    holder->AddKey(KeyType::Red);
    holder->AddKey(KeyType::Red);
    holder->OnTriggerEnter(ColliderOf("RedDoor"));
    EXPECT_EQ(holder->GetKeyList(), (Keys{KeyType::Red}));
    EXPECT_TRUE(AnimatorOf("RedDoor").GetBool("Open"));
    holder->OnTriggerEnter(ColliderOf("RedDoor"));  // touching the open door again uses the second key
    EXPECT_TRUE(holder->GetKeyList().empty());
    holder->OnTriggerEnter(ColliderOf("RedDoor"));
    EXPECT_TRUE(AnimatorOf("RedDoor").IsTriggerSet("OpenFail")) << "no key left: the open door refuses";
}

// Listeners hear about each call, not each real change: adding green and removing a blue key that
// was never held makes two events, though the list changed once. A listener must therefore cope
// with an event that alters nothing.
TEST_F(KeysAndDoors, EveryAddAndRemoveRaisesTheEventEvenForAnAbsentKey) {
    int raised = 0;
    holder->OnKeysChanged.Subscribe(*holder, [&](KeyHolder* sender, const NoArgs&) {
        EXPECT_EQ(sender, holder);
        ++raised;
    });
    holder->AddKey(KeyType::Green);
    holder->RemoveKey(KeyType::Blue);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(holder->GetKeyList(), (Keys{KeyType::Green}));
    EXPECT_TRUE(holder->ContainsKey(KeyType::Green));
    EXPECT_FALSE(holder->ContainsKey(KeyType::Blue));
}

TEST_F(KeysAndDoors, ADoorWithoutDoorAnimsIsReportedNotACrash) {
    game.Build(R"({"name": "BareDoor", "components": [{"type": "BoxCollider"}, {"type": "KeyDoor"}]})");
    // Invoke runs the call under the handler's name, so the error from the missing component ends
    // up in the log instead of leaving the test body.
    game.scene().Invoke(*holder, "OnTriggerEnter", [&] { holder->OnTriggerEnter(ColliderOf("BareDoor")); });
    EXPECT_TRUE(game.log().Contains("DoorAnims"));
}

// The panel finds its holder by the path "Holder#KeyHolder", so the base fixture's entities have
// to be built first. The keyTemplate entity must stay the container's first child, because Icons()
// recognises it by that position.
constexpr const char* kPanel = R"({"name": "UI", "components": [{"type": "Canvas"}], "children": [
  {"name": "KeyPanel", "components": [{"type": "RectTransform", "sizeDelta": [400, 100]},
     {"type": "UI_KeyHolder", "keyHolder": "Holder#KeyHolder"}],
   "children": [{"name": "container", "components": [{"type": "RectTransform", "sizeDelta": [0, 0]}], "children": [
     {"name": "keyTemplate", "components": [{"type": "RectTransform", "sizeDelta": [64, 64]}], "children": [
       {"name": "image", "components": [{"type": "RectTransform", "sizeDelta": [60, 60]},
          {"type": "UiImage", "color": [1, 1, 1, 1]}]}]}]}]}]})";

class KeyPanel : public KeysAndDoors {
protected:
    void SetUp() override {
        KeysAndDoors::SetUp();
        game.Build(kPanel);
        // Lets the panel start, after which its template is hidden and it reacts to key changes.
        game.Step();
    }
    struct Icon {
        float x;
        Color color;
    };
    // Collects the visible icons in child order. Each x is the container's own offset plus the
    // icon's offset inside it, so a test sees where the icon ends up whichever of the two the
    // panel moves.
    std::vector<Icon> Icons() {
        Transform& container = game.Find("UI/KeyPanel/container").transform();
        float base = container.entity().Require<RectTransform>().anchoredPosition.x;
        Transform* keyTemplate = &container.GetChild(0);
        std::vector<Icon> out;
        for (Transform* child : container.children()) {
            // Icons replaced during this frame are still children until the next Step; counting
            // them would mix the old row with the new one.
            if (child == keyTemplate || child->entity().IsDestroyRequested()) continue;
            EXPECT_TRUE(child->entity().activeSelf());
            out.push_back({base + child->entity().Require<RectTransform>().anchoredPosition.x,
                           child->Find("image")->entity().Require<UiImage>().color});
        }
        return out;
    }
};

TEST_F(KeyPanel, ShowsNothingBeforeTheFirstChangeAndKeepsItsTemplateHidden) {
    EXPECT_TRUE(Icons().empty());
    EXPECT_FALSE(game.Find("UI/KeyPanel/container/keyTemplate").activeSelf());
}

TEST_F(KeyPanel, CentresTheRowOnTheContainersAnchor) {
    struct Row {
        Keys keys;
        std::vector<float> xs;
    };
    // Icons sit 80 apart and the row is centred, so the first of n icons is at -40 * (n - 1): 0
    // for one key, -40 for two, -80 for three.
    for (const Row& row : {Row{{KeyType::Red}, {0}}, Row{{KeyType::Red, KeyType::Blue}, {-40, 40}},
                           Row{{KeyType::Red, KeyType::Blue, KeyType::Green}, {-80, 0, 80}}}) {
        while (!holder->GetKeyList().empty()) holder->RemoveKey(holder->GetKeyList().front());
        for (KeyType k : row.keys) holder->AddKey(k);
        std::vector<float> xs;
        for (const Icon& icon : Icons()) xs.push_back(icon.x);
        EXPECT_EQ(xs, row.xs) << row.keys.size() << " keys";
        EXPECT_EQ(game.Find("UI/KeyPanel/container").Require<RectTransform>().anchoredPosition.y, -234.0f);
        // Clears away the icons that were replaced, so the next row starts from live children
        // only.
        game.Step();
    }
    // Icons follow the order in which the keys were added, red, blue, green, and not the numeric
    // order of the key types.
    auto icons = Icons();
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(icons[1].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(icons[2].color, (Color{0, 1, 0, 1}));
}

TEST_F(KeyPanel, UsingUpTheLastKeyEmptiesTheRow) {
    holder->AddKey(KeyType::Green);
    game.Step();
    holder->OnTriggerEnter(ColliderOf("GreenDoor"));
    // The row is empty as soon as the key is used, but the old icon leaves the container only with
    // the next Step, hence the child count is checked after it.
    EXPECT_TRUE(Icons().empty());
    game.Step();
    EXPECT_EQ(game.Find("UI/KeyPanel/container").transform().childCount(), 1) << "only the template is left";
}

}  // namespace
}  // namespace ms::inventory
