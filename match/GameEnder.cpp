/*
 * Runs the end of a match as a sequence spread over frames: EndGame freezes play and picks the
 * ship, then Update fixes a goal for the camera, flies it there, sets off the blast and counts up
 * to the result panel. locked_ opens the sequence and cameraReady its last part, so flight and
 * countdown never share a frame.
 */
#include "match/GameEnder.h"

#include "match/ExplosionManager.h"
#include "match/MotherShip.h"
#include "match/Move.h"
#include "match/ShootingScript.h"
#include "match/Spawner.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/physics2d/Body2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"

namespace ms::match {

void GameEnder::Fields(FieldVisitor& v) {
    v.Field("move", move);
    v.Field("spawner", spawner);
    v.Field("camera", camera);
    v.Field("left", left);
    v.Field("right", right);
    v.Field("selectedMothership", selectedMothership_);
    v.Field("locked", locked_);
    v.Field("buttonmove", buttonmove);
    v.Field("buttonshot", buttonshot);
    v.Field("joystick", joystick);
    v.Field("time", time);
    v.Field("cameraReady", cameraReady);
    v.Field("explosionTemplate", explosionTemplate);
    v.Field("explosionManager", explosionManager);
    v.Field("body2D", body2D);
    v.Field("shootingScript", shootingScript);
    v.Field("canvas", canvas);
    v.Field("point", point_);
}

void GameEnder::Start() {
    cameraReady = false;
    locked_ = false;
}

void GameEnder::EndGame() {
    if (locked_) return;
    locked_ = true;
    move->ShipDestroyed();
    // From now on the camera flies on its own instead of following the marine.
    camera->transform().DetachFromParent();
    spawner->ShipDestroyed();
    shootingScript->megaGunDown = false;
    joystick->Destroy();
    buttonmove->Destroy();
    buttonshot->Destroy();
    if (Body2D* body = body2D.Get()) body->Destroy();
    // A left ship with no life is the one chosen, even if the right one has none either.
    selectedMothership_ = left->life > 0 ? right : left;
}

void GameEnder::Update() {
    if (!locked_) return;
    Transform& cam = camera->transform();
    // An all-zero point_ means that no goal has been taken yet. The goal keeps the camera's own z,
    // so with a z of -10 even a ship at the origin gives a goal that counts as set.
    if (point_.x == 0.0f && point_.y == 0.0f && point_.z == 0.0f) {
        const Vec3 ship = selectedMothership_->transform().position();
        point_ = {ship.x, ship.y, cam.position().z};
    }
    const float dt = engine().time().deltaTime();
    if (cameraReady) {
        time += dt;
        if (time > kPanelDelay) canvas->SetEnabled(true);
        return;
    }
    // A frame of 0.02 s moves the camera at most 0.12 units. MoveTowards stops on the goal instead
    // of passing it, which lets the exact comparison below succeed.
    cam.SetPosition(MoveTowards(cam.position(), point_, kCameraSpeed * dt));

    // Arrival is judged against where the ship is now: a ship that moved after the goal was taken is
    // never reached, and the match simply stays frozen.
    MotherShip& ship = *selectedMothership_;
    const Vec3 shipPosition = ship.transform().position();
    const Vec3 camPosition = cam.position();
    if (camPosition.x != shipPosition.x || camPosition.y != shipPosition.y) return;
    Entity& blast = scene().Instantiate(*explosionTemplate, shipPosition);
    blast.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    ship.Require<SpriteRenderer>().SetEnabled(false);
    cameraReady = true;
    explosionManager->PlayLarge();
}

}  // namespace ms::match
