#pragma once
// The end of a match won by the enemies: once a ship has no life left, EndGame stops the play (marine and
// enemies frozen, spawning held back, controls removed); the camera then glides to the destroyed ship at
// 6 units per second, the ship blows up in a double-size explosion and more than 2 s later the result
// panel is shown.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace ms {
class Body2D;
class Camera;
class Canvas;
}  // namespace ms

namespace ms::match {

class ExplosionManager;
class MotherShip;
class Move;
class ShootingScript;
class Spawner;

class GameEnder : public Behaviour {
public:
    Ref<Move> move;
    Ref<Spawner> spawner;
    Ref<Camera> camera;  ///< the match camera; hangs under a parent transform during play
    Ref<MotherShip> left, right;
    Ref<Entity> buttonmove, buttonshot, joystick;  ///< the on-screen controls, destroyed at the end
    float time = 0.0f;                             ///< seconds since the ship's explosion
    bool cameraReady = false;                      ///< the camera has arrived and the ship has exploded
    Ref<Entity> explosionTemplate;
    Ref<ExplosionManager> explosionManager;
    Ref<Body2D> body2D;  ///< a body removed at the end of the match
    Ref<ShootingScript> shootingScript;
    Ref<Canvas> canvas;  ///< the result panel

    /// World units per second at which the camera flies to the destroyed ship.
    static constexpr float kCameraSpeed = 6.0f;
    /// Seconds after the explosion that must pass before the result panel shows.
    static constexpr float kPanelDelay = 2.0f;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    /// Ends the match; called by a ship whose life has run out. Repeated calls do nothing.
    void EndGame();

    MotherShip* selectedMothership() const { return selectedMothership_.Get(); }
    bool locked() const { return locked_; }
    Vec3 point() const { return point_; }

private:
    Ref<MotherShip> selectedMothership_;
    bool locked_ = false;
    Vec3 point_{0.0f, 0.0f, 0.0f};
};

}  // namespace ms::match
