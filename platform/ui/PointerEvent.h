#pragma once
// What the UI tells an element about a pointer (the mouse, a touch finger, or a pointer of the input
// script), and the interfaces a component implements to hear it. The UI delivers each event to the
// nearest entity, from the top-most element under the pointer up through its parents, that has an
// active and enabled component implementing the interface. Positions are screen pixels, origin top-left.

#include "platform/core/Math.h"

namespace ms {

class Entity;

enum class PointerButton : int { Left = 0, Right = 1, Middle = 2 };
enum class PointerKind : int { Mouse = 0, Touch = 1, Script = 2 };

struct PointerEvent {
    int pointerId = 0;  ///< the finger's id; for the mouse -1, -2, -3 (left, right, middle)
    PointerKind kind = PointerKind::Mouse;
    PointerButton button = PointerButton::Left;
    Vec2 position{};       ///< where the pointer is now
    Vec2 pressPosition{};  ///< where it went down (for a pointer that is down)
    /// Movement since the previous drag event of this press; the first drag event carries the whole
    /// movement since the press, so the deltas of one drag add up to the pointer's full movement.
    Vec2 delta{};
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    /// The pointer came over this element or one of its children.
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    /// The pointer left this element and all of its children (touches leave when the finger lifts).
    virtual void OnPointerExit(const PointerEvent& event) = 0;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    /// The pointer that went down on this element went up, wherever it is now.
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    /// Down and up on this same element, without a drag taken over by another element in between.
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
    /// Each movement of a pointer that went down on this element, once the drag has begun.
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
    /// With the threshold a drag begins once the pointer has moved a few pixels from where it went down
    /// (so a shaky tap stays a click); without it (sticks, sliders) the first movement begins it.
    virtual bool UsesDragThreshold() const { return true; }
};

}  // namespace ms
