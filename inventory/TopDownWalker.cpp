#include "inventory/TopDownWalker.h"

#include "platform/bodyparts/BasicUnit.h"
#include "platform/bodyparts/KitObject.h"
#include "platform/bodyparts/UnitAnimation.h"
#include "platform/bodyparts/WalkAnimator.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/physics2d/Body2D.h"

namespace ms::inventory {

TopDownWalker::TopDownWalker() = default;
TopDownWalker::~TopDownWalker() = default;

void TopDownWalker::Fields(FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("moveDir", moveDir_);
}

void TopDownWalker::OnCreate() {
    object_ = CreateBasicUnit(transform(), nullptr, this);
    UnitAnimation& animation = object_->Require<UnitAnimation>();
    walker_ = std::make_unique<WalkAnimator>(animation, animation.GetAnimType("dBareHands_Idle"),
                                             animation.GetAnimType("dBareHands_Walk"));
    walker_->SetMoveVector({});
}

void TopDownWalker::OnDestroy() {
    if (object_) object_->Destroy();
}

void TopDownWalker::Update() {
    const Input& in = engine().input();
    float x = 0.0f, y = 0.0f;
    if (in.GetKey(ms::Key::W) || in.GetKey(ms::Key::Up)) y += 1.0f;
    if (in.GetKey(ms::Key::S) || in.GetKey(ms::Key::Down)) y -= 1.0f;
    if (in.GetKey(ms::Key::A) || in.GetKey(ms::Key::Left)) x -= 1.0f;
    if (in.GetKey(ms::Key::D) || in.GetKey(ms::Key::Right)) x += 1.0f;
    moveDir_ = Vec3{x, y, 0.0f}.Normalized();
    if (walker_) walker_->SetMoveVector(moveDir_);
}

void TopDownWalker::FixedUpdate() { Require<Body2D>().SetVelocity(Vec2{moveDir_.x, moveDir_.y} * speed); }

}  // namespace ms::inventory
