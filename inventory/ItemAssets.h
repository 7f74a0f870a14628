#pragma once
// The scene's table of item art: the item entity's template and one sprite per item type. The most
// recently created one is the instance that items and spawns use; create it before any item marker.

#include "platform/core/Behaviour.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/Sprite.h"

namespace ms::inventory {

class ItemAssets final : public Behaviour {
public:
    /// The most recently created table; MissingReference when none was created or it is gone.
    static ItemAssets& Instance();
    /// The same, or nullptr.
    static ItemAssets* FindInstance();

    Ref<Entity> pfItemWorld;
    Asset<Sprite> swordSprite;
    Asset<Sprite> healthPotionSprite;
    Asset<Sprite> manaPotionSprite;
    Asset<Sprite> coinSprite;
    Asset<Sprite> medkitSprite;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
};

}  // namespace ms::inventory
