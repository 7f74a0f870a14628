#pragma once
// Shows the guns' special mode while one is active: the pickup's icon and the shots left ("SPREAD x7"),
// on `panel`, which is hidden for the plain single shot.

#include "platform/core/Behaviour.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/Sprite.h"

namespace ms {
class Text;
class UiImage;
}  // namespace ms

namespace ms::match {

class ShootingScript;

class GunModeDisplay : public Behaviour {
public:
    Ref<ShootingScript> shootingScript;
    Ref<Entity> panel;
    Ref<UiImage> icon;
    Ref<Text> label;
    Asset<Sprite> spreadIcon, megaIcon, bigIcon;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    /// What the panel says for the guns' mode now; empty for the single shot.
    static std::string Caption(const ShootingScript& guns);
};

}  // namespace ms::match
