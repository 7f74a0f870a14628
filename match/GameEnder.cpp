#include "match/GameEnder.h"

#include "match/ExplosionManager.h"
#include "match/MotherShip.h"
#include "match/Move.h"
#include "match/ShootingScript.h"
#include "match/Spawner.h"
#include "platform/core/FieldVisitor.h"
#include "platform/physics2d/Body2D.h"
#include "platform/render/Camera.h"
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

void GameEnder::Update() {}

void GameEnder::EndGame() {
    if (locked_) return;
    locked_ = true;
}

}  // namespace ms::match
