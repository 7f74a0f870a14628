#pragma once
// The body-part player as a top-down sword fighter: walks like the brawler, and each left click swings a
// two-handed sword towards the mouse (dashing to 12 units short of a kit enemy near the aimed point, else
// lunging 4 units), alternating two swings; every swing leaves one slash 13 units ahead, mirrored for the
// second swing, which removes itself once its frames have shown. DamageKnockback pushes and flashes it red.

#include "characters/Player_Base.h"
#include "platform/core/Behaviour.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/Material.h"

namespace ms::characters {

class PlayerSword final : public Behaviour {
public:
    enum class State : int { Normal = 0, Attacking = 1 };

    /// Walking speed, world units per second.
    static constexpr float SPEED = 50.0f;
    /// The most recently created PlayerSword.
    static inline Ref<PlayerSword> instance;

    Vec3 GetPosition() const;
    /// Moves the character by `knockbackDir` x `knockbackDistance` and flashes it red.
    void DamageKnockback(Vec3 knockbackDir, float knockbackDistance);

    State state() const { return state_; }
    Color tintColor() const { return tintColor_; }
    /// The slash of the latest swing (empty once it has removed itself).
    Transform* lastSlash() const { return lastSlash_.Get(); }

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDisable() override;
    void Update() override;

private:
    void AttackStep();

    Ref<Player_Base> playerBase_;
    State state_ = State::Normal;
    std::shared_ptr<Material> material_;  ///< the "Body" renderer's own copy
    Color tintColor_{1.0f, 0.0f, 0.0f, 0.0f};
    Ref<Transform> lastSlash_;  ///< the latest attack's swordSlashTransform
    int swings_ = 0;
};

}  // namespace ms::characters
