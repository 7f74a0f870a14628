#pragma once
/// What follows a platformer player's death: the "fell" panel comes up at once
/// with a countdown, the log says where the player fell, and `restartDelay`
/// seconds later the scene loads again from its start.

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace ms {
class Text;
}

namespace ms::characters {

class PlayerPlatformer;

class PlatformerRestart final : public Behaviour {
public:
    Ref<PlayerPlatformer> player;
    Ref<Entity> panel;    ///< hidden until the death
    Ref<Text> countdown;  ///< "Back to the start in 1.2 s"
    float restartDelay = 1.5f;
    Color deadTint{1.0f, 0.15f, 0.1f, 0.55f};  ///< mixed into the body's picture by its alpha

    bool IsRestarting() const { return timeLeft_ >= 0.0f; }

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    void OnPlayerDead();
    void ShowCountdown();

    EventToken subscription_ = 0;
    float timeLeft_ = -1.0f;  ///< seconds until the reload; below 0 while the player lives
};

}  // namespace ms::characters
