#pragma once
// A first-person character for 3D scenes: mouse look (the character turns, its "Camera" child pitches),
// walking with the movement axes, gravity and jumping, and a hookshot. E fires the hookshot along the
// view: a rope grows to the point the view ray hits, then pulls the character there at a speed that
// depends on the distance while the field of view widens. Arriving, E again, or a jump ends the pull; a
// jump launches the character with momentum that fades. Speeds are world units per second.

#include "characters/CameraFov.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics3d/CharacterController.h"
#include "platform/render/Camera.h"

namespace ms::characters {

class PlayerCharacterController : public Behaviour {
public:
    enum class State : int { Normal = 0, HookshotThrown = 1, HookshotFlyingPlayer = 2 };

    static constexpr float NORMAL_FOV = 60.0f;
    static constexpr float HOOKSHOT_FOV = 100.0f;
    static constexpr float WALK_SPEED = 20.0f;  ///< per axis
    static constexpr float JUMP_SPEED = 30.0f;
    static constexpr float GRAVITY = -60.0f;      ///< per second squared
    static constexpr float MOMENTUM_FADE = 3.0f;  ///< per second
    static constexpr float ROPE_GROWTH = 500.0f;
    static constexpr float PULL_MIN = 10.0f, PULL_MAX = 40.0f, PULL_FACTOR = 5.0f;
    static constexpr float ARRIVAL_DISTANCE = 1.0f;
    static constexpr float JUMP_OFF_FACTOR = 7.0f;
    static constexpr float JUMP_OFF_UP = 40.0f;
    static constexpr float PITCH_LIMIT = 89.0f;  ///< degrees

    float mouseSensitivity = 1.0f;  ///< degrees per unit of mouse movement
    Ref<Transform> debugHitPointTransform;
    Ref<Transform> hookshotTransform;

    // Set by the behaviour.
    Ref<CharacterController> characterController;
    float cameraVerticalAngle = 0.0f;
    float characterVelocityY = 0.0f;
    Ref<Camera> playerCamera;
    Ref<CameraFov> cameraFov;
    State state = State::Normal;
    Vec3 characterVelocityMomentum{};
    Vec3 hookshotPosition{};
    float hookshotSize = 0.0f;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    /// Lets go of the cursor: the next scene's pointer is its own again.
    void OnDestroy() override;
    void Update() override;

private:
    void Look();
    void Walk();
    void CheckHookshotStart();
    void Throw();
    void Pull();
    void StopHookshot();
    void FadeMomentum(float dt);
};

}  // namespace ms::characters
