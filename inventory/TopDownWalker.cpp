/*
 * Splits walking in two: Update turns held keys into moveDir_ and feeds the animation, and
 * FixedUpdate gives the body that direction as a velocity, reusing the last one when several
 * physics steps fall in one frame.
 */
#include "inventory/TopDownWalker.h"

#include "characters/Player_Base.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/physics2d/Body2D.h"

namespace ms::inventory {

void TopDownWalker::Fields(FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("moveDir", moveDir_);
}

void TopDownWalker::Update() {
    const Input& in = engine().input();
    float x = 0.0f, y = 0.0f;
    if (in.GetKey(ms::Key::W) || in.GetKey(ms::Key::Up)) y += 1.0f;
    if (in.GetKey(ms::Key::S) || in.GetKey(ms::Key::Down)) y -= 1.0f;
    if (in.GetKey(ms::Key::A) || in.GetKey(ms::Key::Left)) x -= 1.0f;
    if (in.GetKey(ms::Key::D) || in.GetKey(ms::Key::Right)) x += 1.0f;
    // Opposite keys cancel out. A diagonal (1, 1) becomes about (0.71, 0.71), so it is no faster
    // than walking straight.
    moveDir_ = Vec3{x, y, 0.0f}.Normalized();
    Require<characters::Player_Base>().PlayMoveAnim(moveDir_);
}

void TopDownWalker::FixedUpdate() { Require<Body2D>().SetVelocity(Vec2{moveDir_.x, moveDir_.y} * speed); }

}  // namespace ms::inventory
