#include "platform/physics2d/PhysicsWorldImpl.h"

namespace ms {

namespace {

// Box2D leaves a body that rests or walks on flat ground with a vertical velocity of a few 1e-9 units/s
// on some shapes (a 0.8 x 0.8 box walking at 2-7.5 units/s reads about -8e-9 on every step), while the game
// compares vertical velocities with 0 exactly to allow jumps and to tell standing from falling. So after
// each step a dynamic body whose vertical speed is below kRestingSpeed and that touches flat ground from
// above (a contact normal within ~2.5 degrees of vertical, the ground itself not moving vertically) gets
// its vertical velocity set to exactly 0. The threshold is far below anything real: one step of gravity is
// 0.196 units/s, and a body leaving the ground or landing moves faster than that for several steps.
constexpr float kRestingSpeed = 1e-3f;
constexpr float kFlatNormal = 0.999f;
// Friction brings a body that stops walking down to a few 1e-8 units/s sideways, where Box2D leaves it
// until the body falls asleep half a second later; the marine's "standing" test needs an exact 0 there
// too. Anything this slow on flat ground is stopped: walking changes the speed by tenths per step.
constexpr float kStoppedSpeed = 1e-4f;

bool StandsOnFlatGround(b2Body& body) {
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) continue;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // The normal runs from A to B: it points up into this body when the ground is A.
        float up = contact->GetFixtureB()->GetBody() == &body ? manifold.normal.y : -manifold.normal.y;
        if (up >= kFlatNormal && std::abs(edge->other->GetLinearVelocity().y) <= kRestingSpeed) return true;
    }
    return false;
}

}  // namespace

void PhysicsWorld::Impl::SnapRestingVelocities() {
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() != b2_dynamicBody || !body->IsAwake()) continue;
        b2Vec2 v = body->GetLinearVelocity();
        const bool snapY = v.y != 0.0f && std::abs(v.y) <= kRestingSpeed;
        const bool snapX = v.x != 0.0f && std::abs(v.x) <= kStoppedSpeed && std::abs(v.y) <= kRestingSpeed;
        if (!snapY && !snapX) continue;
        if (!StandsOnFlatGround(*body)) continue;
        // Not SetLinearVelocity: with any horizontal drift left it wakes the body, which restarts
        // Box2D's sleep timer, so a resting body would never fall asleep. The velocity is a plain member
        // behind the const reference GetLinearVelocity returns; writing it changes nothing else.
        b2Vec2& velocity = const_cast<b2Vec2&>(body->GetLinearVelocity());
        if (snapY) velocity.y = 0.0f;
        if (snapX) velocity.x = 0.0f;
    }
}

}  // namespace ms
