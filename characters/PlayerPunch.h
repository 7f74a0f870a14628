#pragma once
// The body-part player as a top-down brawler: walks in eight directions with W A S D or the arrows at 50
// units a second, and each left click strikes towards the mouse, dashing to 12 units short of a kit enemy
// near the aimed point (else lunging 4 units); a click during a punch kicks. A landed strike shows the asset
// table's impact effect. Attackers call DamageKnockback: a push and a red flash that fades in 1/6 s.

#include <memory>

#include "characters/Player_Base.h"
#include "platform/core/Behaviour.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/Material.h"

namespace ms::characters {

class PlayerPunch final : public Behaviour {
public:
    enum class State : int { Normal = 0, Attacking = 1 };

    /// Walking speed, world units per second.
    static constexpr float SPEED = 50.0f;
    /// The most recently created PlayerPunch.
    static inline Ref<PlayerPunch> instance;

    Vec3 GetPosition() const;
    /// Moves the character by `knockbackDir` x `knockbackDistance` and flashes it red.
    void DamageKnockback(Vec3 knockbackDir, float knockbackDistance);

    State state() const { return state_; }
    Color tintColor() const { return tintColor_; }

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDisable() override;
    void Update() override;

private:
    /// One click's strike, shared with its hit callback.
    struct Attack {
        bool hitEnemy = false;
        float attackAngle = 0.0f;  ///< degrees
    };

    void AttackStep();
    void SpawnImpact(const Attack& attack, Vec3 impactPosition);

    Ref<Player_Base> playerBase_;
    State state_ = State::Normal;
    std::shared_ptr<Material> material_;  ///< the "Body" renderer's own copy
    Color tintColor_{1.0f, 0.0f, 0.0f, 0.0f};
    std::shared_ptr<Attack> lastAttack_;
};

}  // namespace ms::characters
