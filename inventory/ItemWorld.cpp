/*
 * Turns an Item record into an entity in the scene. Dropping goes through spawning, which copies
 * the template and passes the record to SetItem, where sprite and label are written. SetItem works
 * through the references that OnCreate looks up, so those must be in place first.
 */
#include "inventory/ItemWorld.h"

#include <string>

#include "inventory/ItemAssets.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/KitMath.h"
#include "platform/physics2d/Body2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/TextLabel.h"

namespace ms::inventory {

ItemWorld& ItemWorld::SpawnItemWorld(Vec3 position, std::shared_ptr<Item> item) {
    ItemAssets& assets = ItemAssets::Instance();
    Entity& copy = assets.scene().Instantiate(*assets.pfItemWorld, position);
    ItemWorld& world = copy.Require<ItemWorld>();
    world.SetItem(std::move(item));
    return world;
}

ItemWorld& ItemWorld::DropItem(Vec3 dropPosition, std::shared_ptr<Item> item) {
    ItemAssets& assets = ItemAssets::Instance();
    Vec3 dir = kit::RandomDirectionXY(assets.engine().random());
    ItemWorld& world = SpawnItemWorld(dropPosition + dir * kDropDistance, std::move(item));
    // The same direction serves for the offset and the push, so the item keeps moving away from
    // the drop point.
    world.Require<Body2D>().AddForce(Vec2{dir.x, dir.y} * kDropImpulse, ForceMode::Impulse);
    return world;
}

void ItemWorld::SetItem(std::shared_ptr<Item> item) {
    // The item must not be null, as it is read at once. The label is a snapshot: changing the
    // amount later needs another SetItem to show.
    item_ = std::move(item);
    spriteRenderer_->SetSprite(item_->GetSprite());
    textLabel_->SetText(item_->amount >= 2 ? std::to_string(item_->amount) : std::string{});
}

void ItemWorld::DestroySelf() { entity().Destroy(); }

void ItemWorld::Fields(FieldVisitor& v) {
    v.Field("item", *item_);
    v.Field("spriteRenderer", spriteRenderer_);
    v.Field("textLabel", textLabel_);
}

void ItemWorld::OnCreate() {
    spriteRenderer_ = GetComponent<SpriteRenderer>();
    if (Transform* text = transform().Find("Text")) textLabel_ = text->entity().GetComponent<TextLabel>();
}

}  // namespace ms::inventory
