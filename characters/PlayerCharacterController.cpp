/*
 * Runs a first-person character as a three-state machine: walking, walking while the hookshot rope
 * grows towards a hit point, and being pulled to that point. E with a ray hit starts a throw, the
 * rope reaching its point starts the pull, and StopHookshot leads back to walking. The states
 * share the hit point, the rope size, the vertical speed and a fading momentum that carries a jump
 * off the rope into the walk. OnCreate has to find the camera first, as Look and the ray use it.
 */
#include "characters/PlayerCharacterController.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/physics3d/Physics3D.h"

namespace ms::characters {

namespace {
// Below this the momentum is spent: exponential fading would otherwise leave a creep for minutes.
constexpr float kSpentMomentum = 1e-3f;
}  // namespace

void PlayerCharacterController::Fields(FieldVisitor& v) {
    float normalFov = NORMAL_FOV, hookshotFov = HOOKSHOT_FOV;
    // The two constants are written out but not read back, so loaded data cannot change them.
    if (!v.IsReading()) {
        v.Field("NORMAL_FOV", normalFov);
        v.Field("HOOKSHOT_FOV", hookshotFov);
    }
    v.Field("mouseSensitivity", mouseSensitivity);
    v.Field("debugHitPointTransform", debugHitPointTransform);
    v.Field("hookshotTransform", hookshotTransform);
    v.Field("characterController", characterController);
    v.Field("cameraVerticalAngle", cameraVerticalAngle);
    v.Field("characterVelocityY", characterVelocityY);
    v.Field("playerCamera", playerCamera);
    v.Field("cameraFov", cameraFov);
    v.Field("state", state);
    v.Field("characterVelocityMomentum", characterVelocityMomentum);
    v.Field("hookshotPosition", hookshotPosition);
    v.Field("hookshotSize", hookshotSize);
}

void PlayerCharacterController::OnCreate() {
    characterController = GetComponent<CharacterController>();
    Transform* camera = transform().Find("Camera");
    if (!camera) throw MissingReference("PlayerCharacterController: no child entity named \"Camera\"");
    playerCamera = camera->entity().GetComponent<Camera>();
    cameraFov = camera->entity().GetComponent<CameraFov>();
    engine().input().SetCursorLocked(true);
    state = State::Normal;
}

void PlayerCharacterController::OnDestroy() {
    // The lock is this controller's mouse look; left wanted, a click on the menu would take it again.
    engine().input().SetCursorLocked(false);
}

void PlayerCharacterController::Update() {
    switch (state) {
        case State::Normal:
            Look();
            Walk();
            CheckHookshotStart();
            break;
        case State::HookshotThrown:
            // This may switch the state, but Look and Walk still run this frame; the pull begins
            // with the next Update.
            Throw();
            Look();
            Walk();
            break;
        case State::HookshotFlyingPlayer:
            Look();
            Pull();
            break;
    }
}

void PlayerCharacterController::Look() {
    const Input& input = engine().input();
    float x = input.GetAxisRaw("Mouse X");
    float y = input.GetAxisRaw("Mouse Y");
    transform().Rotate({0.0f, x * mouseSensitivity, 0.0f});
    // The pitch is kept in a field and clamped there, so motion past the limit is dropped and
    // turning back acts at once. It tilts the camera alone, while the yaw above turns the whole
    // body, so looking up does not tilt the walking direction.
    cameraVerticalAngle = std::clamp(cameraVerticalAngle - y * mouseSensitivity, -PITCH_LIMIT, PITCH_LIMIT);
    playerCamera->transform().SetLocalEulerAngles({cameraVerticalAngle, 0.0f, 0.0f});
}

void PlayerCharacterController::Walk() {
    const Input& input = engine().input();
    const float dt = engine().time().deltaTime();
    // Not normalised: both axes at once walk √2 faster, as the rules have it.
    Vec3 planar = transform().right() * (input.GetAxisRaw("Horizontal") * WALK_SPEED) +
                  transform().forward() * (input.GetAxisRaw("Vertical") * WALK_SPEED);
    if (characterController->IsGrounded()) {
        // Cleared so that fall speed does not build up while standing. Gravity is still added
        // below, so a jump's first move uses JUMP_SPEED + GRAVITY * dt.
        characterVelocityY = 0.0f;
        if (input.GetKeyDown(Key::Space)) characterVelocityY = JUMP_SPEED;
    }
    characterVelocityY += GRAVITY * dt;
    Vec3 velocity = Vec3{planar.x, characterVelocityY, planar.z} + characterVelocityMomentum;
    characterController->Move(velocity * dt);
    FadeMomentum(dt);
}

void PlayerCharacterController::FadeMomentum(float dt) {
    if (characterVelocityMomentum.Length() <= 0.0f) return;
    // Takes off a share per frame: with MOMENTUM_FADE * dt at 0.05, a length of 10 becomes 9.5,
    // then 9.025.
    characterVelocityMomentum -= characterVelocityMomentum * (MOMENTUM_FADE * dt);
    if (characterVelocityMomentum.Length() < kSpentMomentum) characterVelocityMomentum = {};
}

void PlayerCharacterController::CheckHookshotStart() {
    if (!engine().input().GetKeyDown(Key::E)) return;
    const Transform& eye = playerCamera->transform();
    auto hit = engine().Get<Physics3D>().Raycast(eye.position(), eye.forward());
    if (!hit) return;
    debugHitPointTransform->SetPosition(hit->point);
    hookshotPosition = hit->point;
    // The rope restarts from nothing; the length left from the last throw could otherwise make
    // this one count as arrived too early.
    hookshotSize = 0.0f;
    hookshotTransform->entity().SetActive(true);
    hookshotTransform->SetLocalScale({0.0f, 0.0f, 0.0f});
    state = State::HookshotThrown;
}

void PlayerCharacterController::Throw() {
    hookshotTransform->LookAt(hookshotPosition);
    hookshotSize += ROPE_GROWTH * engine().time().deltaTime();
    hookshotTransform->SetLocalScale({1.0f, 1.0f, hookshotSize});
    // The distance is measured anew each frame, because the character still walks during the throw
    // and the gap may grow or shrink.
    if (hookshotSize >= Distance(transform().position(), hookshotPosition)) {
        state = State::HookshotFlyingPlayer;
        cameraFov->SetCameraFov(HOOKSHOT_FOV);
    }
}

void PlayerCharacterController::Pull() {
    hookshotTransform->LookAt(hookshotPosition);
    Vec3 toPoint = hookshotPosition - transform().position();
    Vec3 d = toPoint.Normalized();
    // The pull speed follows the distance left, so it drops on approach, but not below the share
    // set by PULL_MIN.
    float s = std::clamp(toPoint.Length(), PULL_MIN, PULL_MAX);
    characterController->Move(d * (s * PULL_FACTOR * engine().time().deltaTime()));
    // Each of these may end the pull; more than one in the same frame ends it the same way.
    const Input& input = engine().input();
    if (Distance(transform().position(), hookshotPosition) < ARRIVAL_DISTANCE) StopHookshot();
    if (input.GetKeyDown(Key::E)) StopHookshot();
    if (input.GetKeyDown(Key::Space)) {
        // Uses `d` and `s` from before this frame's move. StopHookshot clears the vertical speed
        // but not the momentum, so the jump survives it and Walk then spends it.
        characterVelocityMomentum = d * (s * JUMP_OFF_FACTOR) + Vec3{0.0f, JUMP_OFF_UP, 0.0f};
        StopHookshot();
    }
}

void PlayerCharacterController::StopHookshot() {
    characterVelocityY = 0.0f;
    state = State::Normal;
    hookshotTransform->entity().SetActive(false);
    cameraFov->SetCameraFov(NORMAL_FOV);
}

}  // namespace ms::characters
