/*
 * Runs a bare Box2D world behind a private Impl, which keeps the Box2D header out of this class's
 * own header. Each added box becomes one body with one fixture, Step advances them all, and the
 * ray cast and the awake count only read the result.
 */
#include "platform/physics2d/ReferenceWorld.h"

#include <box2d/box2d.h>

namespace ms {

namespace {
/// A box as the bridge builds it (four corners through b2PolygonShape::Set), so that both worlds simulate
/// exactly the same shapes: SetAsBox orders the vertices differently and the piles would fall otherwise.
b2PolygonShape Box(Vec2 size) {
    // Half extents: a size of (2, 1) gives h = (1, 0.5) and corners running counter-clockwise from
    // (-1, -0.5).
    b2Vec2 h(0.5f * size.x, 0.5f * size.y);
    b2Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    b2PolygonShape shape;
    shape.Set(corners, 4);
    return shape;
}
}  // namespace

struct ReferenceWorld::Impl {
    explicit Impl(Vec2 gravity) : world({gravity.x, gravity.y}) {}
    b2World world;
};

ReferenceWorld::ReferenceWorld(Vec2 gravity) : impl_(std::make_unique<Impl>(gravity)) {}
ReferenceWorld::~ReferenceWorld() = default;

void ReferenceWorld::AddStaticBox(Vec2 center, Vec2 size, float friction) {
    b2BodyDef bd;
    bd.position.Set(center.x, center.y);
    b2Body* body = impl_->world.CreateBody(&bd);
    b2PolygonShape shape = Box(size);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.friction = friction;
    // Box2D clones the shape here, so the local one may go out of scope.
    body->CreateFixture(&fd);
}

void ReferenceWorld::AddDynamicBox(Vec2 center, Vec2 size, float mass, float friction) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position.Set(center.x, center.y);
    b2Body* body = impl_->world.CreateBody(&bd);
    b2PolygonShape shape = Box(size);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.friction = friction;
    // Box2D derives mass as density times area: mass 6 on a 2 by 1.5 box gives density 2. Both
    // sides must be non-zero.
    fd.density = mass / (size.x * size.y);
    body->CreateFixture(&fd);
}

void ReferenceWorld::Step(float dt) { impl_->world.Step(dt, 8, 3); }

bool ReferenceWorld::RayCast(Vec2 origin, Vec2 direction, float length) const {
    struct Closest : b2RayCastCallback {
        bool hit = false;
        float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float fraction) override {
            hit = true;
            // Returning the fraction clips the ray to this hit, so later reports can only be
            // nearer ones.
            return fraction;
        }
    } closest;
    Vec2 end = origin + direction.Normalized() * length;
    impl_->world.RayCast(&closest, {origin.x, origin.y}, {end.x, end.y});
    return closest.hit;
}

int ReferenceWorld::awakeCount() const {
    int n = 0;
    for (const b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext()) n += b->IsAwake() ? 1 : 0;
    return n;
}

}  // namespace ms
