/*
 * Resolves anchored UI rects against their parents and maps them to screen pixels. Both answers
 * come from recursion up the entity chain: SpaceRectOf finds the rect that children lay out in,
 * and LocalToScreenOf builds the matrix from the root canvas down, laying out each rect transform
 * before reading its Transform. Layout writes the pivot's place into the Transform and remembers
 * its version, which is how a later move by code is noticed.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace ms {

namespace {

Entity* ParentEntity(const Entity& e) {
    Transform* p = e.transform().parent();
    return p ? &p->entity() : nullptr;
}

const Canvas* RootCanvasOn(const Entity& e) {
    const Canvas* c = e.GetComponent<Canvas>();
    return c && c->IsRootCanvas() ? c : nullptr;
}

/// Canvas space (UI units, origin lower-left, y up) to screen pixels (origin top-left, y down).
Mat4 CanvasToScreen(const Canvas& canvas) {
    const float s = canvas.scaleFactor();
    Mat4 m;
    m.m[0][0] = s;
    m.m[1][1] = -s;
    // The first index is the column, so this is the y translation: at scale 2 on a screen 600
    // pixels high, (10, 20) lands on (20, 560).
    m.m[3][1] = canvas.screenSize().y;
    return m;
}

Mat4 LocalMatrix(const Transform& t) { return Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale()); }

}  // namespace

Rect RectTransform::RectIn(const Rect& parent) const {
    // Anchors 0.25 and 0.75 in a parent 400 wide span 200, so a sizeDelta.x of 100 gives a width
    // of 300, and pivot.x 0.5 puts x at -150.
    float w = parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    float h = parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

Vec2 RectTransform::PivotIn(const Rect& parent) const {
    float x0 = parent.x + parent.width * anchorMin.x, x1 = parent.x + parent.width * anchorMax.x;
    float y0 = parent.y + parent.height * anchorMin.y, y1 = parent.y + parent.height * anchorMax.y;
    return Vec2{Lerp(x0, x1, pivot.x), Lerp(y0, y1, pivot.y)} + anchoredPosition;
}

void RectTransform::SyncTransform(const Rect& parent) {
    Transform& t = transform();
    Vec3 local = t.localPosition();
    if (synced_ && t.version() != syncedVersion_ && anchoredPosition == syncedAnchored_) {
        // Code moved the Transform since the last layout: its position wins and the anchored position
        // follows. When both changed, the anchored position (the UI's own field) wins.
        anchoredPosition += local.xy() - PivotIn(parent);
    }
    Vec2 pivotAt = PivotIn(parent);
    if (local.x != pivotAt.x || local.y != pivotAt.y) t.SetLocalPosition({pivotAt.x, pivotAt.y, local.z});
    synced_ = true;
    // Read after the write above, so that layout's own move is not taken for one made by code at
    // the next sync.
    syncedVersion_ = t.version();
    syncedAnchored_ = anchoredPosition;
}

Rect RectTransform::LayOut(const Rect& parent) {
    if (const Canvas* c = RootCanvasOn(entity())) {
        // A canvas drives the rect transform of its own entity: the whole canvas, origin lower-left.
        Vec2 size = c->size();
        anchorMin = anchorMax = pivot = anchoredPosition = Vec2{};
        sizeDelta = size;
        return {0.0f, 0.0f, size.x, size.y};
    }
    SyncTransform(parent);
    return RectIn(parent);
}

// Works from the current fields without moving this Transform. With no canvas above, the parent
// counts as empty, so the anchors add nothing and the size is sizeDelta.
Rect RectTransform::rect() {
    if (RootCanvasOn(entity())) return LayOut({});
    Rect parent;
    Entity* up = ParentEntity(entity());
    if (!up || !SpaceRectOf(*up, parent)) return RectIn({});
    return RectIn(parent);
}

void RectTransform::SetSize(Vec2 size) {
    Rect current = rect();
    // The width is the anchors' span plus sizeDelta, so the difference can be added directly: at
    // width 300 with sizeDelta.x 100, asking for 250 leaves 50.
    sizeDelta += Vec2{size.x - current.width, size.y - current.height};
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    sizeDelta = max - min;
    anchoredPosition = min + Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Entity* e = &entity(); e; e = ParentEntity(*e))
        if (Canvas* c = e->GetComponent<Canvas>()) found = c;
    return found;
}

Mat4 RectTransform::LocalToScreen() {
    Mat4 m;
    LocalToScreenOf(entity(), m);
    return m;
}

Rect RectTransform::ScreenRect() {
    Rect r = rect();
    Mat4 m = LocalToScreen();
    // All four corners are needed: rotation can make any of them the extreme one, and the y flip
    // turns the rect's top into the smaller screen y.
    Vec3 corners[4] = {m.MultiplyPoint({r.x, r.y, 0}), m.MultiplyPoint({r.xMax(), r.y, 0}),
                       m.MultiplyPoint({r.xMax(), r.yMax(), 0}), m.MultiplyPoint({r.x, r.yMax(), 0})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::ScreenCenter() {
    Rect r = rect();
    return LocalToScreen().MultiplyPoint({r.Center().x, r.Center().y, 0}).xy();
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) {
    Mat4 m;
    if (!LocalToScreenOf(entity(), m)) return false;
    // A rect squashed to nothing on screen has no inverse; InverseAffine would answer with the identity.
    float det = m.m[0][0] * m.m[1][1] - m.m[1][0] * m.m[0][1];
    if (std::abs(det) < 1e-12f) return false;
    local = m.InverseAffine().MultiplyPoint({screen.x, screen.y, 0}).xy();
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) {
    Vec2 local;
    return ScreenPointToLocalPoint(screen, local) && rect().Contains(local);
}

void RectTransform::MoveToLastSibling() { transform().SetAsLastSibling(); }

void RectTransform::Fields(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("anchoredPosition", anchoredPosition);
    v.Field("sizeDelta", sizeDelta);
}

bool SpaceRectOf(Entity& entity, Rect& out) {
    if (auto* rt = entity.GetComponent<RectTransform>()) {
        // rect() gives an answer even off a canvas, so that case has to be turned away here.
        if (!RootCanvasOn(entity) && !rt->canvas()) return false;
        out = rt->rect();
        return true;
    }
    if (const Canvas* c = RootCanvasOn(entity)) {
        Vec2 size = c->size();
        out = {0.0f, 0.0f, size.x, size.y};
        return true;
    }
    Entity* up = ParentEntity(entity);
    if (!up || !SpaceRectOf(*up, out)) return false;
    // Shifts the parent's rect into this entity's space: a left edge at -200 seen from x = 50 is
    // at -250.
    Vec3 p = entity.transform().localPosition();
    out.x -= p.x;
    out.y -= p.y;
    return true;
}

bool LocalToScreenOf(Entity& entity, Mat4& out) {
    if (const Canvas* c = RootCanvasOn(entity)) {
        out = CanvasToScreen(*c);
        return true;
    }
    Entity* up = ParentEntity(entity);
    if (!up) return false;
    Mat4 parentToScreen;
    if (!LocalToScreenOf(*up, parentToScreen)) return false;
    if (auto* rt = entity.GetComponent<RectTransform>()) {
        Rect parent;
        SpaceRectOf(*up, parent);
        // Called for its side effect: it puts the pivot into the Transform's local position, which
        // LocalMatrix reads below. The recursion has already laid out the ancestors, so a mere
        // query can move Transforms all the way up.
        rt->LayOut(parent);
    }
    out = parentToScreen * LocalMatrix(entity.transform());
    return true;
}

}  // namespace ms
