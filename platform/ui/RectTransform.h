#pragma once
// Where a UI element sits inside its parent's rect: anchors (fractions of the parent's rect), a pivot
// (fraction of its own rect), an anchored position and a size delta, all in UI units with y up. It lives
// beside the entity's Transform and keeps the Transform's local position on the pivot (relative to the
// parent's pivot); moving the Transform from code moves the anchored position with it.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ms {

class Canvas;

class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    /// The point of the rect that the anchored position places: (0, 0) lower-left, (1, 1) upper-right.
    Vec2 pivot{0.5f, 0.5f};
    /// UI units from the anchors' reference point (the anchors blended by the pivot) to the pivot.
    Vec2 anchoredPosition{};
    /// The size less the anchors' span: equal to the size when anchorMin == anchorMax, the amount added
    /// to the parent's stretch when they differ ((0, 0) with anchors (0, 0)-(1, 1) covers the parent).
    Vec2 sizeDelta{100.0f, 100.0f};

    /// The rect in this element's own space: UI units, origin at the pivot, y up. On a canvas's own
    /// entity, the whole canvas with the origin at its lower-left corner.
    Rect rect();
    Vec2 size() {
        Rect r = rect();
        return {r.width, r.height};
    }
    /// Sets the size delta so that the rect gets `size` with the current anchors.
    void SetSize(Vec2 size);
    /// Distances of the lower-left and upper-right corners from their anchors (for stretched rects).
    Vec2 offsetMin() const { return anchoredPosition - Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
    Vec2 offsetMax() const {
        return anchoredPosition + Vec2{sizeDelta.x * (1.0f - pivot.x), sizeDelta.y * (1.0f - pivot.y)};
    }
    void SetOffsets(Vec2 min, Vec2 max);

    /// The canvas this element is drawn on (the outermost one above it), or nullptr.
    Canvas* canvas() const;
    /// From this element's space to screen pixels (origin top-left, y down); identity off a canvas.
    Mat4 LocalToScreen();
    /// The rect's bounding box on screen in pixels: x, y of its top-left corner, width, height.
    Rect ScreenRect();
    /// The rect's centre on screen in pixels.
    Vec2 ScreenCenter();
    /// A screen point in this element's space (origin at the pivot, UI units); false off a canvas or
    /// when the element has no area on screen.
    bool ScreenPointToLocalPoint(Vec2 screen, Vec2& local);
    bool ContainsScreenPoint(Vec2 screen);

    /// Draws this element above its siblings (last sibling is drawn last, on top).
    void MoveToLastSibling();

    void Fields(FieldVisitor& v) override;

    // Used by the UI's layout pass, which walks from the canvas down with the parent's rect at hand.
    /// The rect inside a parent rect (both in their own spaces), keeping the Transform's local position
    /// on the pivot.
    Rect LayOut(const Rect& parentRect);
    /// What the last layout pass found: this element's space to screen pixels, and its rect.
    const Mat4& cachedLocalToScreen() const { return cachedToScreen_; }
    const Rect& cachedRect() const { return cachedRect_; }
    void SetCache(const Mat4& toScreen, const Rect& r) {
        cachedToScreen_ = toScreen;
        cachedRect_ = r;
    }

private:
    Rect RectIn(const Rect& parentRect) const;
    Vec2 PivotIn(const Rect& parentRect) const;
    void SyncTransform(const Rect& parentRect);

    bool synced_ = false;
    unsigned syncedVersion_ = 0;
    Vec2 syncedAnchored_{};
    Mat4 cachedToScreen_;
    Rect cachedRect_;
};

/// The rect that an entity's children lay out in, in the entity's own space; false when the entity is
/// not on a canvas. An entity without a rect transform passes its parent's rect on, moved by its position.
bool SpaceRectOf(Entity& entity, Rect& out);
/// From an entity's own space to screen pixels; false when the entity is not on a canvas.
bool LocalToScreenOf(Entity& entity, Mat4& out);

}  // namespace ms
