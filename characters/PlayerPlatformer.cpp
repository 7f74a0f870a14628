#include "characters/PlayerPlatformer.h"

#include "characters/Player_Base.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/physics2d/Body2D.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2D.h"

namespace ms::characters {

Ref<PlayerPlatformer> PlayerPlatformer::instance_;

void PlayerPlatformer::Fields(FieldVisitor& v) {
    v.Field("platformsLayerMask", platformsLayerMask);
    v.Field("playerBase", playerBase);
    v.Field("body2d", body2d);
    v.Field("boxCollider2d", boxCollider2d);
    v.Field("isDead", isDead);
    if (!v.IsReading()) {
        bool isInstance = instance_.Get() == this;
        v.Field("instance", isInstance);
        int subscribers = static_cast<int>(OnDead.HandlerCount());
        v.Field("OnDead", subscribers);
    }
}

void PlayerPlatformer::OnCreate() {
    instance_ = Ref<PlayerPlatformer>(*this);
    playerBase = Ref<Player_Base>(Require<Player_Base>());
    body2d = Ref<Body2D>(Require<Body2D>());
    boxCollider2d = Ref<BoxCollider2D>(Require<BoxCollider2D>());
    isDead = false;
}

void PlayerPlatformer::Start() { playerBase->PlayMoveAnim({1.0f, 0.0f, 0.0f}); }

void PlayerPlatformer::Die_Static() {
    if (PlayerPlatformer* player = instance_.Get()) player->Die();
}

Vec3 PlayerPlatformer::GetPosition() const { return transform().position(); }

bool PlayerPlatformer::IsGrounded() const {
    Rect bounds = boxCollider2d->bounds();
    // The player's own body is skipped: a mask that happens to include the
    // player's layer must not let it stand on itself and jump in mid-air.
    return engine()
        .Get<Physics2D>()
        .BoxCast(bounds.Center(), {bounds.width, bounds.height}, 0.0f, {0.0f, -1.0f}, kGroundProbeDistance,
                 static_cast<LayerMask>(platformsLayerMask), &*body2d)
        .has_value();
}

void PlayerPlatformer::Update() {
    if (isDead) return;
    const Input& input = engine().input();
    Body2D& body = *body2d;

    // Space and Up in the same frame are one jump: the second only counts when
    // the first was not pressed.
    bool jumpPressed = input.GetKeyDown(Key::Space) || input.GetKeyDown(Key::Up);
    if (jumpPressed && IsGrounded()) body.SetVelocity({0.0f, kJumpVelocity});

    float run = 0.0f;
    if (input.GetKey(Key::A) || input.GetKey(Key::Left)) run = -1.0f;
    if (input.GetKey(Key::D) || input.GetKey(Key::Right)) run = 1.0f;
    body.SetVelocity({run * kRunSpeed, body.velocity().y});

    Vec2 velocity = body.velocity();
    if (IsGrounded()) {
        if (velocity.x != 0.0f)
            playerBase->PlayMoveAnim({velocity.x, 0.0f, 0.0f});
        else
            playerBase->PlayIdleAnim();
    } else {
        playerBase->PlayJumpAnim({velocity.x, velocity.y, 0.0f});
    }

    if (velocity.y < kDeathFallSpeed) Die();
}

void PlayerPlatformer::Die() {
    // A player dies once: a second call (Die_Static on the fallen player) must
    // not announce it again.
    if (isDead) return;
    isDead = true;
    body2d->SetVelocity({0.0f, 0.0f});
    OnDead.Raise(this, NoArgs{});
}

}  // namespace ms::characters
