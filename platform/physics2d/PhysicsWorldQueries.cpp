#include "platform/physics2d/PhysicsWorldImpl.h"

// Queries: ray casts, box casts and overlaps against the live, enabled, non-trigger colliders. Ties go to
// the collider created first, so results never depend on how slots were reused.

#include <bit>
#include <cmath>

namespace ms {

using namespace physics2d_detail;

namespace {

// A box cast or overlap counts shapes closer than this as touching.
constexpr float kTouchDistance = 1e-4f;
constexpr int kMaxSweepIterations = 24;

struct Sweep {
    float distance = 0.0f;
    b2Vec2 point;
    b2Vec2 normal;
};

/// How far `moving` travels along `dir` (a unit vector) from `start` before it touches `target`, within
/// `maxDistance`. b2ShapeCast finds the hit but stops a skin short (it keeps b2_polygonRadius between the
/// shapes) and gives up when they start closer than that skin, so the last stretch is closed with distance
/// steps: the distance between convex shapes along a straight sweep is convex in the travel, so advancing
/// by gap / closing rate never passes the first touch.
std::optional<Sweep> SweepAgainst(const b2DistanceProxy& target, const b2Transform& targetXf,
                                  const b2DistanceProxy& moving, const b2Transform& start, b2Vec2 dir,
                                  float maxDistance) {
    b2DistanceInput input;
    input.proxyA = target;
    input.proxyB = moving;
    input.transformA = targetXf;
    input.transformB = start;
    input.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &input);
    if (out.distance <= kTouchDistance) return Sweep{0.0f, out.pointA, -dir};

    float travel = 0.0f;
    if (out.distance > 2.0f * b2_polygonRadius) {
        b2ShapeCastInput cast;
        cast.proxyA = target;
        cast.proxyB = moving;
        cast.transformA = targetXf;
        cast.transformB = start;
        cast.translationB = maxDistance * dir;
        b2ShapeCastOutput hit;
        if (!b2ShapeCast(&hit, &cast)) return std::nullopt;
        travel = hit.lambda * maxDistance;
    }

    b2Vec2 normal = -dir;
    for (int i = 0; i < kMaxSweepIterations; ++i) {
        input.transformB.p = start.p + travel * dir;
        b2Distance(&out, &cache, &input);
        if (out.distance <= kTouchDistance) return Sweep{travel, out.pointA, normal};
        normal = (1.0f / out.distance) * (out.pointB - out.pointA);
        float closing = -b2Dot(normal, dir);
        if (closing <= 1e-6f) return std::nullopt;  // moving apart: convexity says they never meet
        travel += out.distance / closing;
        if (travel > maxDistance) return std::nullopt;
    }
    // Still not within kTouchDistance after the steps (a near-tangent approach): the gap is tiny by now.
    return out.distance <= b2_linearSlop ? std::optional<Sweep>(Sweep{travel, out.pointA, normal}) : std::nullopt;
}

}  // namespace

namespace {

constexpr float kMaxQueryCoordinate = 1e7f;

bool Within(Vec2 v, float limit) { return std::fabs(v.x) <= limit && std::fabs(v.y) <= limit; }

}  // namespace

template <class Fn>
void PhysicsWorld::Impl::RayCastLayers(LayerMask mask, const b2RayCastInput& input, Fn&& fn) {
    SyncLayerTrees();
    // What b2World::RayCast does for each proxy the ray crosses, with one clip fraction across the trees.
    struct Walker {
        const Impl& w;
        const b2DynamicTree& tree;
        Fn& fn;
        float& clip;
        float RayCastCallback(const b2RayCastInput& sub, std::int32_t proxy) {
            const auto index = reinterpret_cast<std::uintptr_t>(tree.GetUserData(proxy));
            b2Fixture* fixture = w.colliders[index].fixture;
            b2RayCastOutput output;
            if (!fixture->RayCast(&output, sub, 0)) return sub.maxFraction;
            clip = fn(fixture, (1.0f - output.fraction) * sub.p1 + output.fraction * sub.p2, output.normal,
                      output.fraction);
            return clip;
        }
    };
    // The smallest trees first: a ground probe meets the few platforms at once, and the short rest of the
    // ray then skips nearly all of the walkers' tree. The nearest hit does not depend on the order.
    std::array<std::uint8_t, kLayerCount> order;
    int count = 0;
    for (LayerMask layers = mask & layerTreeMask; layers != 0; layers &= layers - 1) {
        auto layer = static_cast<std::uint8_t>(std::countr_zero(layers));
        int at = count++;
        for (; at > 0 && layerTreeCounts[order[at - 1]] > layerTreeCounts[layer]; --at) order[at] = order[at - 1];
        order[at] = layer;
    }
    float clip = input.maxFraction;
    // A clip of 0 ends Box2D's walk (a hit at the ray's very origin); it ends ours as well.
    for (int k = 0; k < count && clip != 0.0f; ++k) {
        const std::size_t layer = order[k];
        b2RayCastInput clipped = input;
        clipped.maxFraction = clip;
        Walker walker{*this, layerTrees[layer], fn, clip};
        layerTrees[layer].RayCast(&walker, clipped);
    }
}

template <class Take>
bool PhysicsWorld::Impl::StaticGridHits(LayerMask mask, const b2RayCastInput& input, Take&& take, bool& complete) {
    if (staticGridStale) RebuildStaticGrid();
    complete = false;
    const StaticGrid& g = staticGrid;
    b2AABB segment;
    segment.lowerBound = b2Min(input.p1, input.p2);
    segment.upperBound = b2Max(input.p1, input.p2);
    // What a layer tree checks before and when it reports a collider, on the collider as it is now.
    auto hits = [&](std::uint32_t index) {
        const ColliderSlot& slot = colliders[index];
        b2Fixture* fixture = slot.alive ? slot.fixture : nullptr;
        if (!fixture || fixture->IsSensor() || !IsValidLayer(slot.def.layer) ||
            (mask & LayerBit(slot.def.layer)) == 0 || !fixture->GetBody()->IsEnabled() ||
            !b2TestOverlap(fixture->GetAABB(0), segment))
            return false;
        b2RayCastOutput output;
        return fixture->RayCast(&output, input, 0) && take(fixture);
    };
    for (std::uint32_t index : g.large)
        if (hits(index)) return true;
    if (g.columns == 0) {
        complete = true;
        return false;
    }
    int x0, y0, x1, y1;
    GridCells(segment, x0, y0, x1, y1);
    // A long ray crosses many cells: the layer trees answer it sooner.
    constexpr int kMaxRayCells = 8;
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxRayCells) return false;
    for (int y = y0; y <= y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(g.columns);
        for (std::uint32_t k = g.cellStart[row + static_cast<std::size_t>(x0)],
                           end = g.cellStart[row + static_cast<std::size_t>(x1) + 1];
             k < end; ++k)
            if (hits(g.items[k])) return true;
    }
    complete = true;
    return false;
}

std::vector<ColliderId> PhysicsWorld::Impl::SortedByOrder(std::vector<std::uint32_t> indices) const {
    std::sort(indices.begin(), indices.end(),
              [&](std::uint32_t x, std::uint32_t y) { return colliders[x].order < colliders[y].order; });
    std::vector<ColliderId> out;
    for (std::uint32_t i : indices) out.push_back({i, colliders[i].generation});
    return out;
}

std::optional<QueryHit> PhysicsWorld::RayCast(Vec2 origin, Vec2 direction, float length, LayerMask mask) const {
    if (!IsFinite(origin) || !IsFinite(direction) || !(length > 0.0f)) return std::nullopt;
    Vec2 dir = direction.Normalized();
    if (dir == Vec2{}) return std::nullopt;
    length = std::min(length, kMaxQueryDistance);
    std::optional<QueryHit> best;
    std::uint64_t bestOrder = 0;
    Impl& w = *impl_;
    auto report = [&](b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) {
        float distance = fraction * length;
        std::uint64_t order = w.SlotOf(fixture).order;
        if (!best || distance < best->distance || (distance == best->distance && order < bestOrder)) {
            best = QueryHit{FromB2(point), FromB2(normal), distance, w.IdOf(fixture)};
            bestOrder = order;
        }
        return fraction;
    };
    // Box2D asserts on a segment that rounds to nothing (a short ray far from the origin) or overflows:
    // such a ray meets nothing it could report sensibly.
    const b2Vec2 from = ToB2(origin), to = ToB2(origin + dir * length);
    const float segment = (to - from).LengthSquared();
    if (!(segment > 0.0f) || !std::isfinite(segment) || !IsFinite(FromB2(to))) return std::nullopt;
    b2RayCastInput input;
    input.p1 = from;
    input.p2 = to;
    input.maxFraction = 1.0f;
    w.RayCastLayers(mask, input, report);
    return best;
}

bool PhysicsWorld::RayHitsAny(Vec2 origin, Vec2 direction, float length, LayerMask mask,
                              const std::function<bool(ColliderId)>& accept) const {
    if (!IsFinite(origin) || !IsFinite(direction) || !(length > 0.0f)) return false;
    Vec2 dir = direction.Normalized();
    if (dir == Vec2{}) return false;
    length = std::min(length, kMaxQueryDistance);
    const b2Vec2 from = ToB2(origin), to = ToB2(origin + dir * length);
    const float segment = (to - from).LengthSquared();
    if (!(segment > 0.0f) || !std::isfinite(segment) || !IsFinite(FromB2(to))) return false;
    Impl& w = *impl_;
    b2RayCastInput input;
    input.p1 = from;
    input.p2 = to;
    input.maxFraction = 1.0f;
    bool complete = false;
    if (w.StaticGridHits(
            mask, input, [&](b2Fixture* fixture) { return accept(w.IdOf(fixture)); }, complete))
        return true;
    bool hit = false, staticHit = false;
    // A clip of 0 ends the walk at the first hit taken; one not taken lets it go on unclipped.
    auto report = [&](b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float) {
        if (!accept(w.IdOf(fixture))) return 1.0f;
        hit = true;
        staticHit = fixture->GetBody()->GetType() == b2_staticBody;
        return 0.0f;
    };
    if (w.raysWithoutSyncStep != w.steps) {
        w.raysWithoutSyncStep = w.steps;
        w.raysWithoutSync = 0;
    }
    if (w.layerTreesStale && w.raysWithoutSync < Impl::kRaysWithoutSync) {
        ++w.raysWithoutSync;
        // Box2D's tree holds every fixture of the enabled bodies, each in a box around where it is now:
        // what the layer trees hold once up to date, plus trigger areas, which are passed over.
        RayAdapter adapter([&](b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) {
            if (!w.Queryable(fixture, mask) || !IsValidLayer(w.SlotOf(fixture).def.layer)) return -1.0f;
            return report(fixture, point, normal, fraction);
        });
        w.world.RayCast(&adapter, from, to);
    } else {
        w.RayCastLayers(mask, input, report);
    }
    // The grid looked at every cell of the ray and still missed this static collider: it was made, moved
    // or changed since the grid was built.
    if (staticHit && complete) w.staticGridStale = true;
    return hit;
}

std::optional<QueryHit> PhysicsWorld::BoxCast(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance,
                                              LayerMask mask, BodyId ignore) const {
    if (!IsFinite(center) || !IsFinite(size) || !IsFinite(angle) || !IsFinite(direction) || !(distance >= 0.0f) ||
        size.x < kMinSize || size.y < kMinSize) {
        return std::nullopt;
    }
    Vec2 dir = direction.Normalized();
    if (dir == Vec2{}) return std::nullopt;
    distance = std::min(distance, kMaxQueryDistance);
    // Far from the origin the box's own corners and its sweep round away in floats, and Box2D's distance
    // and shape casts assert; nothing usable stands out there (shapes are bounded to 100000 units).
    if (!Within(center, kMaxQueryCoordinate) || !Within(size, kMaxQueryCoordinate)) return std::nullopt;
    const Impl& w = *impl_;

    b2PolygonShape box;
    box.SetAsBox(0.5f * size.x, 0.5f * size.y);
    b2DistanceProxy moving = QueryProxy(&box);
    b2Transform start = MakeTransform(center, angle);
    b2AABB swept;
    box.ComputeAABB(&swept, start, 0);
    b2Transform end = start;
    end.p += distance * ToB2(dir);
    b2AABB atEnd;
    box.ComputeAABB(&atEnd, end, 0);
    swept.Combine(atEnd);

    std::optional<QueryHit> best;
    std::uint64_t bestOrder = 0;
    const b2Body* ignoreBody = w.Find(ignore) ? w.bodies[ignore.index].body : nullptr;
    w.ForEachInBox(swept, [&](b2Fixture* fixture) {
        if (!w.Queryable(fixture, mask) || fixture->GetBody() == ignoreBody) return;
        b2DistanceProxy target = QueryProxy(fixture->GetShape());
        std::optional<Sweep> hit =
            SweepAgainst(target, fixture->GetBody()->GetTransform(), moving, start, ToB2(dir), distance);
        if (!hit) return;
        std::uint64_t order = w.SlotOf(fixture).order;
        if (!best || hit->distance < best->distance || (hit->distance == best->distance && order < bestOrder)) {
            best = QueryHit{FromB2(hit->point), FromB2(hit->normal), hit->distance, w.IdOf(fixture)};
            bestOrder = order;
        }
    });
    return best;
}

std::vector<ColliderId> PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask) const {
    if (!IsFinite(point)) return {};
    const Impl& w = *impl_;
    b2Vec2 p = ToB2(point);
    b2AABB box;
    box.lowerBound = p;
    box.upperBound = p;
    std::vector<std::uint32_t> found;
    w.ForEachInBox(box, [&](b2Fixture* fixture) {
        if (w.Queryable(fixture, mask) && fixture->TestPoint(p)) {
            found.push_back(static_cast<std::uint32_t>(fixture->GetUserData().pointer));
        }
    });
    return w.SortedByOrder(std::move(found));
}

std::vector<ColliderId> PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask) const {
    if (!IsFinite(center) || !IsFinite(size) || !IsFinite(angle) || size.x < kMinSize || size.y < kMinSize) {
        return {};
    }
    const Impl& w = *impl_;
    b2PolygonShape shape;
    shape.SetAsBox(0.5f * size.x, 0.5f * size.y);
    b2Transform xf = MakeTransform(center, angle);
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    b2DistanceInput input;
    input.proxyB = QueryProxy(&shape);
    input.transformB = xf;
    input.useRadii = true;
    std::vector<std::uint32_t> found;
    w.ForEachInBox(box, [&](b2Fixture* fixture) {
        if (!w.Queryable(fixture, mask)) return;
        input.proxyA = QueryProxy(fixture->GetShape());
        input.transformA = fixture->GetBody()->GetTransform();
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &input);
        if (out.distance <= kTouchDistance) {
            found.push_back(static_cast<std::uint32_t>(fixture->GetUserData().pointer));
        }
    });
    return w.SortedByOrder(std::move(found));
}

}  // namespace ms
