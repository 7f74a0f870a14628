/*
 * Spawns and drops items as entities in a running scene and checks their sprite, label, position
 * and motion. Everything goes through ItemWorld's static functions, which rely on the ItemAssets
 * entity that the fixture builds; the last test leaves it out on purpose. Spawning must work right
 * after the build, before a first frame, and its results are read at once. Frames are run only for
 * sliding, for the marker and for removal.
 */
#include <gtest/gtest.h>

#include <memory>

#include "inventory/ItemAssets.h"
#include "inventory/ItemWorld.h"
#include "platform/physics2d/Body2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/Harness.h"

namespace ms::inventory {
namespace {

constexpr const char* kAssets = R"({"name": "ItemAssets", "components": [{"type": "ItemAssets",
    "pfItemWorld": "template:ItemWorld", "swordSprite": "art/inventory/sword",
    "healthPotionSprite": "art/inventory/health-potion", "manaPotionSprite": "art/inventory/mana-potion",
    "coinSprite": "art/inventory/coin", "medkitSprite": "art/inventory/medkit"}]})";

class ItemWorldTest : public testing::Test {
protected:
    void SetUp() override { game.Build(kAssets); }
    // Reads the text from the child named Text, so the item template has to keep a child of that
    // name with a TextLabel on it.
    static std::string Label(ItemWorld& world) {
        return world.transform().Find("Text")->entity().Require<TextLabel>().text;
    }
    test::TestEngine game;
};

TEST_F(ItemWorldTest, ShowsTheItemsSpriteAndItsAmountOnlyForStacksOfTwoOrMore) {
    struct Row {
        ItemType type;
        int amount;
        const char* label;
    };
    // The limit lies between 1 and 2: amounts of 0 and 1 leave the label empty.
    for (Row row : {Row{ItemType::Coin, 1, ""}, Row{ItemType::Coin, 2, "2"}, Row{ItemType::HealthPotion, 12, "12"},
                    Row{ItemType::Sword, 1, ""}, Row{ItemType::Medkit, 0, ""}}) {
        auto item = MakeItem(row.type, row.amount);
        ItemWorld& world = ItemWorld::SpawnItemWorld({3, 4, 0}, item);
        EXPECT_EQ(world.GetItem(), item);
        EXPECT_EQ(Label(world), row.label) << ItemTypeName(row.type) << " x" << row.amount;
        EXPECT_EQ(world.Require<SpriteRenderer>().sprite.ptr, item->GetSprite());
        // Without this the comparison above would also pass with two null sprites.
        EXPECT_NE(item->GetSprite(), nullptr);
        EXPECT_EQ(world.transform().position(), (Vec3{3, 4, 0}));
    }
    EXPECT_NE(ItemAssets::Instance().coinSprite.ptr, ItemAssets::Instance().swordSprite.ptr);
}

TEST_F(ItemWorldTest, ADroppedItemLandsEightUnitsAwayAndIsPushedFurtherTheSameWay) {
    const Vec3 from{10, -5, 0};
    // Six drops, because the direction can differ from one drop to the next and each must keep to
    // the rules.
    for (int i = 0; i < 6; ++i) {
        ItemWorld& world = ItemWorld::DropItem(from, MakeItem(ItemType::ManaPotion, 4));
        Vec3 landed = world.transform().position();
        Vec3 offset = landed - from;
        EXPECT_NEAR(offset.Length(), 8.0f, 1e-4f);
        EXPECT_EQ(offset.z, 0.0f);
        // Read before any frame has run, so nothing has slowed the body yet.
        Vec2 v = world.Require<Body2D>().velocity();
        // An impulse of 40 on a body of 1 kg: 40 units a second along the drop's direction.
        EXPECT_NEAR(v.Length(), 40.0f, 0.5f);
        // The cross product is zero for parallel vectors but also for opposite ones; the positive
        // dot product on the next line rules out the second case.
        EXPECT_NEAR(v.x * offset.y - v.y * offset.x, 0.0f, 1e-2f) << "pushed along the direction it was placed in";
        EXPECT_GT(v.x * offset.x + v.y * offset.y, 0.0f) << "pushed away, not back";
        EXPECT_EQ(Label(world), "4");
    }
    game.Step(10);
    int far = 0;
    // The items started 8 units away, so more than 10 after ten frames shows that they moved on
    // outwards. Each comparison adds 0 or 1.
    for (ItemWorld* world : game.scene().FindAll<ItemWorld>())
        far += (world->transform().position() - from).Length() > 10.0f;
    EXPECT_EQ(far, 6) << "every dropped item slid on";
}

TEST_F(ItemWorldTest, DropsInDifferentDirections) {
    Vec3 a = ItemWorld::DropItem({}, MakeItem(ItemType::Coin)).transform().position();
    Vec3 b = ItemWorld::DropItem({}, MakeItem(ItemType::Coin)).transform().position();
    // Both drops start from the same point, so equal directions would put them in the same place.
    EXPECT_GT((a - b).Length(), 1e-3f);
}

TEST_F(ItemWorldTest, AMarkerSpawnsItsItemWhereItStandsAndRemovesItself) {
    // This adds to the scene that already holds the assets. The itemType 3 is the number of
    // ItemType::Coin.
    game.Build(R"({"name": "Marker", "position": [12, 7, 0], "components": [{"type": "ItemWorldSpawner",
        "item": {"itemType": 3, "amount": 3}}]})");
    game.Step();
    // One frame is enough for both halves: the item stands in the scene and the marker is gone.
    EXPECT_EQ(game.scene().Find("Marker"), nullptr);
    auto worlds = game.scene().FindAll<ItemWorld>();
    ASSERT_EQ(worlds.size(), 1u);
    EXPECT_EQ(worlds[0]->GetItem()->itemType, ItemType::Coin);
    EXPECT_EQ(worlds[0]->GetItem()->amount, 3);
    EXPECT_EQ(worlds[0]->transform().position(), (Vec3{12, 7, 0}));
    EXPECT_EQ(Label(*worlds[0]), "3");
}

TEST_F(ItemWorldTest, DestroySelfRemovesTheEntityAtTheEndOfTheFrame) {
    ItemWorld& world = ItemWorld::SpawnItemWorld({}, MakeItem(ItemType::Sword));
    // After the step the plain reference no longer names a live object, so the check goes through
    // a Ref.
    Ref<ItemWorld> ref(world);
    world.DestroySelf();
    game.Step();
    EXPECT_FALSE(ref);
}

// Stands outside the fixture, whose set-up would supply the assets. A direct call throws to its
// caller, while the same fault in a marker during a frame must end up in the log and let the step
// finish.
TEST(ItemWorldWithoutAssets, SpawningIsASetUpFaultNotACrash) {
    test::TestEngine game;
    EXPECT_THROW(ItemWorld::SpawnItemWorld({}, MakeItem(ItemType::Coin)), MissingReference);
    game.Build(R"({"name": "Marker", "components": [{"type": "ItemWorldSpawner"}]})");
    game.Step();
    EXPECT_TRUE(game.log().Contains("no ItemAssets in the scene"));
}

}  // namespace
}  // namespace ms::inventory
