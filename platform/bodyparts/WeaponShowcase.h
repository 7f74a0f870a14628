#pragma once
// A marine of the "BodyParts" scene that shows a composite weapon: it aims at a point circling it (or at
// the mouse while the mouse is near), its upper body and feet face where it aims, and it fires every
// `shootInterval` seconds, the upper body playing "dMarine_Attack" during the shot.

#include <memory>
#include <string>

#include "platform/bodyparts/CompositeWeapon.h"
#include "platform/bodyparts/KitObject.h"
#include "platform/core/Behaviour.h"
#include "platform/core/FieldVisitor.h"

namespace ms {

class WeaponShowcase final : public Behaviour {
public:
    std::string weapon = "Pistol";  ///< "Pistol", "Shotgun" or "Rifle"
    float shootInterval = 0.9f;
    float orbitRadius = 25.0f;
    float orbitSpeed = 40.0f;  ///< degrees per second
    float startAngle = 0.0f;
    float mouseRange = 30.0f;  ///< aims at the mouse when it is this near

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

    const CompositeWeapon* compositeWeapon() const { return weapon_.get(); }

private:
    std::shared_ptr<KitObject> object_;
    std::shared_ptr<CompositeWeapon> weapon_;
    float angle_ = 0.0f;
    float timer_ = 0.0f;
    bool shooting_ = false;
};

}  // namespace ms
