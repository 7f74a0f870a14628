#pragma once
// Private to platform/physics2d: the Box2D side of PhysicsWorld, shared by the files that implement it
// (PhysicsWorld.cpp: the body, collider and layer API; PhysicsWorldShapes.cpp: shape conversion and the
// hull check; PhysicsWorldContacts.cpp: the contact filter, one-way colliders, contact and trigger events;
// PhysicsWorldRestingSnap.cpp: the exact-zero rule; PhysicsWorldQueries.cpp: rays, casts and overlaps;
// PhysicsWorldLayerTrees.cpp: the per-layer trees that ray casts walk).
// Nothing outside this folder includes it: Box2D types never leave the bridge.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/physics2d/PhysicsWorld.h"

namespace ms {

namespace physics2d_detail {

// Sizes below Box2D's linear slop are refused by ShapeProblem and by the box queries.
constexpr float kMinSize = b2_linearSlop;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
inline float ToRadians(float degrees) { return degrees * kDegToRad; }
inline float ToDegrees(float radians) { return radians * kRadToDeg; }
inline bool IsFinite(float v) { return std::isfinite(v); }

inline b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Dynamic: return b2_dynamicBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
    }
    return b2_staticBody;
}

inline BodyType FromB2(b2BodyType type) {
    switch (type) {
        case b2_dynamicBody: return BodyType::Dynamic;
        case b2_kinematicBody: return BodyType::Kinematic;
        case b2_staticBody: return BodyType::Static;
    }
    return BodyType::Static;
}

/// The Box2D shape for our description; polygons and boxes share b2PolygonShape.
struct B2Shape {
    b2PolygonShape polygon;
    b2CircleShape circle;
    bool isCircle = false;
    const b2Shape* get() const { return isCircle ? static_cast<const b2Shape*>(&circle) : &polygon; }
};

/// The Box2D shape of a description that passes ShapeProblem.
B2Shape MakeShape(const ColliderShape& shape);

/// Bit for bit the same Box2D shape (every field Box2D reads; no tolerance, and 0 and -0 differ).
inline bool SameBits(b2Vec2 a, b2Vec2 b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y);
}
inline bool SameShape(const b2CircleShape& a, const b2CircleShape& b) {
    return std::bit_cast<std::uint32_t>(a.m_radius) == std::bit_cast<std::uint32_t>(b.m_radius) &&
           SameBits(a.m_p, b.m_p);
}
inline bool SameShape(const b2PolygonShape& a, const b2PolygonShape& b) {
    if (a.m_count != b.m_count ||
        std::bit_cast<std::uint32_t>(a.m_radius) != std::bit_cast<std::uint32_t>(b.m_radius) ||
        !SameBits(a.m_centroid, b.m_centroid))
        return false;
    for (int32 i = 0; i < a.m_count; ++i)
        if (!SameBits(a.m_vertices[i], b.m_vertices[i]) || !SameBits(a.m_normals[i], b.m_normals[i])) return false;
    return true;
}

/// Proxy of a shape for distance queries. Polygons drop Box2D's skin (b2_polygonRadius): queries meet the
/// sizes the scene gave, the same surfaces a ray cast meets. Circles keep their radius.
b2DistanceProxy QueryProxy(const b2Shape* shape);

inline b2Transform MakeTransform(Vec2 position, float angleDegrees) {
    return b2Transform(ToB2(position), b2Rot(ToRadians(angleDegrees)));
}

template <class Fn>
class QueryAdapter : public b2QueryCallback {
public:
    explicit QueryAdapter(Fn fn) : fn_(std::move(fn)) {}
    bool ReportFixture(b2Fixture* fixture) override { return fn_(fixture); }

private:
    Fn fn_;
};

template <class Fn>
class RayAdapter : public b2RayCastCallback {
public:
    explicit RayAdapter(Fn fn) : fn_(std::move(fn)) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        return fn_(fixture, point, normal, fraction);
    }

private:
    Fn fn_;
};

}  // namespace physics2d_detail

struct PhysicsWorld::Impl final : b2ContactFilter, b2ContactListener {
    struct BodySlot {
        b2Body* body = nullptr;
        std::uint32_t generation = 1;
        bool alive = false;
        float mass = 1.0f;
        bool massStale = false;  ///< colliders changed since the mass was last put back
    };
    struct ColliderSlot {
        b2Fixture* fixture = nullptr;  // null while the collider is disabled
        std::uint32_t generation = 1;
        bool alive = false;
        bool enabled = true;
        std::uint32_t body = 0;
        std::uint64_t order = 0;  // creation order, for results that do not depend on slot reuse
        ColliderDef def;
        int treeLayer = -1;  // the layer tree holding this collider's proxy (-1: none)
        std::int32_t treeProxy = b2_nullNode;
    };
    struct TriggerPair {
        ColliderId a;
        ColliderId b;
        std::uint64_t enteredStep = 0;
        bool active = true;
    };

    b2World world;
    std::vector<BodySlot> bodies;
    std::vector<std::uint32_t> freeBodies;
    std::vector<ColliderSlot> colliders;
    std::vector<std::uint32_t> freeColliders;
    std::uint64_t colliderReleases = 0;  ///< colliders released so far (see colliderReleaseCount)
    std::uint64_t nextOrder = 0;
    LayerCollisionMatrix matrix;
    std::vector<ContactEvent> pending;
    std::vector<ContactEvent> dispatchBuffer;  ///< the events DispatchEvents hands out, kept for the next step
    bool dispatching = false;
    std::vector<TriggerPair> triggerPairs;
    /// Positions in triggerPairs by the pair's colliders (open addressing, at most half full, rebuilt when
    /// the ended pairs are dropped), so that an ending overlap finds its pair without walking them all.
    std::vector<std::uint32_t> pairIndex;
    static constexpr std::uint32_t kNoPair = 0xffffffffu;
    void AddTriggerPair(const TriggerPair& pair);
    void RebuildPairIndex();
    void IndexPair(std::uint32_t position);
    std::uint64_t steps = 0;
    float stepSeconds = 0.02f;  // of the step running now, for the one-way test
    int substeps = 1;

    explicit Impl(Vec2 gravity) : world(physics2d_detail::ToB2(gravity)) {
        world.SetContactFilter(this);
        world.SetContactListener(this);
    }

    // --- handles (PhysicsWorld.cpp) ------------------------------------------------------------------

    /// The live slot a handle names, or nullptr for a null handle or a destroyed (recycled) one.
    template <class Slot, class Id>
    static Slot* FindIn(std::vector<Slot>& slots, Id id) {
        if (id.IsNull() || id.index >= slots.size()) return nullptr;
        Slot& slot = slots[id.index];
        return slot.alive && slot.generation == id.generation ? &slot : nullptr;
    }
    BodySlot* Find(BodyId id) { return FindIn(bodies, id); }
    const BodySlot* Find(BodyId id) const { return const_cast<Impl*>(this)->Find(id); }
    BodySlot& Get(BodyId id) {
        BodySlot* slot = Find(id);
        assert(slot && "PhysicsWorld: the body handle is null or its body was destroyed; check IsValid first");
        return *slot;
    }
    const BodySlot& Get(BodyId id) const { return const_cast<Impl*>(this)->Get(id); }

    ColliderSlot* Find(ColliderId id) { return FindIn(colliders, id); }
    const ColliderSlot* Find(ColliderId id) const { return const_cast<Impl*>(this)->Find(id); }
    ColliderSlot& Get(ColliderId id) {
        ColliderSlot* slot = Find(id);
        assert(slot && "PhysicsWorld: the collider handle is null or its collider was destroyed; check IsValid");
        return *slot;
    }
    const ColliderSlot& Get(ColliderId id) const { return const_cast<Impl*>(this)->Get(id); }

    ColliderId IdOf(b2Fixture* fixture) const {
        auto index = static_cast<std::uint32_t>(fixture->GetUserData().pointer);
        return {index, colliders[index].generation};
    }
    const ColliderSlot& SlotOf(b2Fixture* fixture) const {
        return colliders[static_cast<std::size_t>(fixture->GetUserData().pointer)];
    }

    // --- mass and fixtures (PhysicsWorld.cpp) --------------------------------------------------------

    /// Puts the body's given mass back after Box2D recomputed it from the collider areas.
    void ApplyMass(BodySlot& slot);
    /// Puts the mass back later, once per body: each collider added or removed would otherwise walk all
    /// of the body's colliders (20 000 colliders on one body took 20 s to load).
    void MarkMassStale(std::uint32_t bodyIndex);
    /// Puts back the mass of every body whose colliders changed (before a step, an impulse, a mass read).
    void ApplyStaleMasses();
    std::vector<std::uint32_t> staleMassBodies;
    void CreateFixture(std::uint32_t index);
    void DestroyFixture(ColliderSlot& slot);
    /// Ends the collider's trigger pairs, frees its fixture and recycles its slot (the handle goes invalid).
    void ReleaseCollider(std::uint32_t index);

    // --- contacts, filters and triggers (PhysicsWorldContacts.cpp) -----------------------------------
    // The Box2D callbacks run inside b2World::Step, and inside fixture or body destruction.

    void ForgetTriggerPairs(ColliderId id);
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    /// One-way colliders: switches the contact off for this step unless the other body stands on the top
    /// or comes down onto it within the step.
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    // --- the exact-zero rule (PhysicsWorldRestingSnap.cpp) -------------------------------------------

    /// After each step: vertical (and stopped horizontal) drift of bodies on flat ground becomes exactly 0.
    void SnapRestingVelocities();

    // --- per-layer trees (PhysicsWorldLayerTrees.cpp) ------------------------------------------------
    // Box2D's own tree holds every fixture, trigger areas included, so a ray against the ground alone
    // would walk past every walker and its sensing area. Rays walk these instead: one tree per layer
    // with the colliders queries can see (no triggers, no disabled ones), each proxy's box containing
    // the fixture's bounds in Box2D's broad phase. They are brought up to date lazily, before the first
    // ray after anything moved or changed.

    std::array<b2DynamicTree, kLayerCount> layerTrees;
    std::array<int, kLayerCount> layerTreeCounts{};
    LayerMask layerTreeMask = 0;  ///< layers whose tree holds anything
    bool layerTreesStale = true;
    void MarkLayerTreesStale() { layerTreesStale = true; }
    void SyncLayerTrees();
    /// Calls fn(fixture) for every fixture of the trees of `mask` whose proxy the ray crosses; fn returns
    /// the new clip fraction, as Box2D's ray callbacks do.
    template <class Fn>
    void RayCastLayers(LayerMask mask, const b2RayCastInput& input, Fn&& fn);

    // --- the grid of static colliders (PhysicsWorldLayerTrees.cpp) -----------------------------------
    // Yes-or-no rays (the walkers' ground probes) ask a uniform grid of the static solid colliders first,
    // without bringing the layer trees up to date. The grid only ever answers "hit": every collider it
    // offers is checked as it stands now (alive, solid, its body enabled, on a layer asked for, its
    // broad-phase box crossed and its shape hit, which the layer trees would find as well), so a grid out
    // of date costs time, never a different answer. Without a hit the ray walks the layer trees (or
    // Box2D's own tree, see raysWithoutSync); a static collider found there that the grid did not offer
    // means the grid is out of date, and it is built again before the next ray.
    struct StaticGrid {
        b2Vec2 origin{0.0f, 0.0f};
        b2Vec2 inverseCell{0.0f, 0.0f};  ///< cells per world unit along x and y
        int columns = 0;
        int rows = 0;
        std::vector<std::uint32_t> cellStart;  ///< per cell (row by row), its first item; one more at the end
        std::vector<std::uint32_t> items;      ///< collider slots, cell by cell
        std::vector<std::uint32_t> large;      ///< slots over too many cells to list: every ray asks them
        std::vector<std::pair<std::uint32_t, b2AABB>> scratch;  ///< kept for the next rebuild
        std::vector<float> sizes;
    };
    StaticGrid staticGrid;
    bool staticGridStale = true;
    void RebuildStaticGrid();
    /// The cells a box covers, clamped to the grid: [x0, x1] x [y0, y1].
    void GridCells(const b2AABB& box, int& x0, int& y0, int& x1, int& y1) const {
        const StaticGrid& g = staticGrid;
        // Clamped while still floats: a far-away box must not overflow the conversion.
        auto cell = [](float world, float origin, float inverse, int count) {
            return static_cast<int>(std::clamp((world - origin) * inverse, 0.0f, static_cast<float>(count - 1)));
        };
        x0 = cell(box.lowerBound.x, g.origin.x, g.inverseCell.x, g.columns);
        x1 = cell(box.upperBound.x, g.origin.x, g.inverseCell.x, g.columns);
        y0 = cell(box.lowerBound.y, g.origin.y, g.inverseCell.y, g.rows);
        y1 = cell(box.upperBound.y, g.origin.y, g.inverseCell.y, g.rows);
    }
    /// Whether a collider of the grid that `take(fixture)` accepts is hit by the whole segment of `input`.
    /// `complete` tells whether every cell the segment crosses was looked at (false for a long ray).
    template <class Take>
    bool StaticGridHits(LayerMask mask, const b2RayCastInput& input, Take&& take, bool& complete);
    /// Yes-or-no rays the grid did not answer while the layer trees were out of date, since step
    /// `raysWithoutSyncStep`. Up to kRaysWithoutSync of them per step walk Box2D's own tree (always up to
    /// date, trigger areas and all, about a hundredth of what bringing every layer tree up to date costs)
    /// instead; the next one brings the layer trees up to date.
    int raysWithoutSync = 0;
    std::uint64_t raysWithoutSyncStep = 0;
    static constexpr int kRaysWithoutSync = 64;

    // --- queries (PhysicsWorldQueries.cpp) -----------------------------------------------------------

    bool Queryable(b2Fixture* fixture, LayerMask mask) const {
        return !fixture->IsSensor() && (mask & LayerBit(SlotOf(fixture).def.layer)) != 0;
    }

    template <class Fn>
    void ForEachInBox(const b2AABB& box, Fn&& fn) const {
        physics2d_detail::QueryAdapter adapter([&](b2Fixture* fixture) {
            fn(fixture);
            return true;
        });
        world.QueryAABB(&adapter, box);
    }

    /// Handles of the collider slots, in creation order.
    std::vector<ColliderId> SortedByOrder(std::vector<std::uint32_t> indices) const;
};

}  // namespace ms
