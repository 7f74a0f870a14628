#include "platform/physics2d/PhysicsWorldImpl.h"

// Contacts, filters and triggers: the layer matrix decides which fixtures touch, Box2D's begin and end
// callbacks are buffered as events during the step, and DispatchEvents hands them out after it together
// with a TriggerStay for every trigger pair that goes on overlapping.

namespace ms {

using namespace physics2d_detail;

namespace {

/// Where a pair of colliders starts in the pair index (their slots; the generations are compared there).
std::size_t PairHash(ColliderId a, ColliderId b) {
    const std::uint64_t key = (static_cast<std::uint64_t>(a.index) << 32 | b.index) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(key >> 32);
}

}  // namespace

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return matrix.Collides(SlotOf(a).def.layer, SlotOf(b).def.layer);
}

void PhysicsWorld::Impl::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    const bool aOneWay = SlotOf(fa).def.oneWay, bOneWay = SlotOf(fb).def.oneWay;
    if (aOneWay == bOneWay || fa->IsSensor() || fb->IsSensor()) return;
    b2Fixture* deck = aOneWay ? fa : fb;
    b2Fixture* other = aOneWay ? fb : fa;
    b2AABB deckBox, otherBox;
    deck->GetShape()->ComputeAABB(&deckBox, deck->GetBody()->GetTransform(),
                                  aOneWay ? contact->GetChildIndexA() : contact->GetChildIndexB());
    other->GetShape()->ComputeAABB(&otherBox, other->GetBody()->GetTransform(),
                                   aOneWay ? contact->GetChildIndexB() : contact->GetChildIndexA());
    const float rising = other->GetBody()->GetLinearVelocity().y - deck->GetBody()->GetLinearVelocity().y;
    // Both boxes carry the polygon skin, and a resting body sits a skin above the top; anything coming
    // down may sink one step's fall into the deck before the solver stops it.
    const float reach = std::max(-rising, 0.0f) * stepSeconds + 2.0f * b2_polygonRadius + 4.0f * b2_linearSlop;
    if (rising > 4.0f * b2_linearSlop / stepSeconds || otherBox.lowerBound.y < deckBox.upperBound.y - reach)
        contact->SetEnabled(false);
}

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (!SlotOf(fa).alive || !SlotOf(fb).alive) return;
    ContactEvent event;
    event.a = IdOf(fa);
    event.b = IdOf(fb);
    if (fa->IsSensor() || fb->IsSensor()) {
        event.kind = ContactEventKind::TriggerEnter;
        AddTriggerPair({event.a, event.b, steps, true});
    } else {
        event.kind = ContactEventKind::CollisionEnter;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        int count = contact->GetManifold()->pointCount;
        b2Vec2 point = count > 1 ? 0.5f * (manifold.points[0] + manifold.points[1]) : manifold.points[0];
        b2Vec2 va = fa->GetBody()->GetLinearVelocityFromWorldPoint(point);
        b2Vec2 vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(point);
        event.point = FromB2(point);
        event.normal = FromB2(manifold.normal);
        event.relativeVelocity = FromB2(vb - va);
    }
    pending.push_back(event);
}

void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (!SlotOf(fa).alive || !SlotOf(fb).alive) return;
    ContactEvent event;
    event.a = IdOf(fa);
    event.b = IdOf(fb);
    if (fa->IsSensor() || fb->IsSensor()) {
        event.kind = ContactEventKind::TriggerExit;
        if (!pairIndex.empty()) {
            const std::size_t mask = pairIndex.size() - 1;
            for (std::size_t i = PairHash(event.a, event.b) & mask; pairIndex[i] != kNoPair; i = (i + 1) & mask) {
                TriggerPair& pair = triggerPairs[pairIndex[i]];
                if (pair.active && pair.a == event.a && pair.b == event.b) pair.active = false;
            }
        }
    } else {
        event.kind = ContactEventKind::CollisionExit;
    }
    pending.push_back(event);
}

void PhysicsWorld::Impl::AddTriggerPair(const TriggerPair& pair) {
    triggerPairs.push_back(pair);
    if (triggerPairs.size() * 2 > pairIndex.size()) {
        RebuildPairIndex();
    } else {
        IndexPair(static_cast<std::uint32_t>(triggerPairs.size() - 1));
    }
}

void PhysicsWorld::Impl::RebuildPairIndex() {
    std::size_t size = 64;
    while (size < triggerPairs.size() * 2) size *= 2;
    // Grows, never shrinks: a steady match reuses the table it has.
    if (pairIndex.size() < size) {
        pairIndex.assign(size, kNoPair);
    } else {
        std::fill(pairIndex.begin(), pairIndex.end(), kNoPair);
    }
    for (std::size_t i = 0; i < triggerPairs.size(); ++i) IndexPair(static_cast<std::uint32_t>(i));
}

void PhysicsWorld::Impl::IndexPair(std::uint32_t position) {
    const std::size_t mask = pairIndex.size() - 1;
    const TriggerPair& pair = triggerPairs[position];
    std::size_t i = PairHash(pair.a, pair.b) & mask;
    while (pairIndex[i] != kNoPair) i = (i + 1) & mask;
    pairIndex[i] = position;
}

void PhysicsWorld::Impl::ForgetTriggerPairs(ColliderId id) {
    for (TriggerPair& pair : triggerPairs) {
        if (pair.a == id || pair.b == id) pair.active = false;
    }
}

void PhysicsWorld::DispatchEvents(const std::function<void(const ContactEvent&)>& deliver) {
    Impl& w = *impl_;
    // The events go through a buffer the world keeps, so that a step's events allocate nothing once the
    // buffers have grown; a dispatch from inside a callback takes one of its own.
    std::vector<ContactEvent> own;
    std::vector<ContactEvent>& events = w.dispatching ? own : w.dispatchBuffer;
    const bool outer = !w.dispatching;
    w.dispatching = true;
    events.clear();
    events.swap(w.pending);
    for (const ContactEvent& event : events) {
        if (IsValid(event.a) && IsValid(event.b)) deliver(event);
    }
    // Pairs are only added inside Step, so indices stay put while callbacks run; pairs that end meanwhile
    // are only marked inactive.
    const std::size_t count = w.triggerPairs.size();
    for (std::size_t i = 0; i < count; ++i) {
        Impl::TriggerPair pair = w.triggerPairs[i];
        if (!pair.active || pair.enteredStep >= w.steps || !IsValid(pair.a) || !IsValid(pair.b)) continue;
        deliver(ContactEvent{.kind = ContactEventKind::TriggerStay, .a = pair.a, .b = pair.b});
    }
    events.clear();
    if (outer) w.dispatching = false;
}

}  // namespace ms
