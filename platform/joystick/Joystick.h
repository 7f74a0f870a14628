#pragma once
// The on-screen joystick: a UI element (the base) whose handle follows the pointer that holds it. Its
// direction has x to the right and y up, each in [-1, 1]: the pointer's offset from the base's centre
// over the handle's reach, at most 1 long. A finger or the mouse takes it by going down on the base and
// keeps it until it lifts; other pointers meanwhile go elsewhere. While no pointer holds it, the arrow
// keys or a gamepad's left stick drive it (`keysAndGamepad`).
//
// Snapping (snap X, snap Y): each snapped axis reads -1, 0 or 1. An axis counts (reads its sign)
// when it carries at least half of the push, that is when its part of the direction is at least half
// the direction's length; otherwise it reads 0. So with both snaps on the eight directions have sectors
// of 60 degrees around the four axes and 30 around the diagonals: a push a little above horizontal,
// (0.7, 0.3), aims straight sideways, (1, 0), and only a clear diagonal, (0.6, 0.6), gives (1, 1).
// Equal 45-degree sectors would turn (0.7, 0.3) (23 degrees up) into a diagonal.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvent.h"

namespace ms {

class RectTransform;

class Joystick final : public Behaviour, public PointerDownHandler, public DragHandler, public PointerUpHandler {
public:
    /// The handle, a child anchored at the base's centre; its anchored position shows the direction.
    Ref<RectTransform> handle;
    /// How far the handle reaches, in radii of the base (half its smaller side).
    float handleRange = 1.0f;
    /// Pushes shorter than this (a fraction of the reach) read as no push.
    float deadZone = 0.0f;
    bool snapX = false;
    bool snapY = false;
    bool keysAndGamepad = true;

    /// The direction after snapping: (Horizontal(), Vertical()).
    Vec2 Direction() const { return {Horizontal(), Vertical()}; }
    float Horizontal() const;
    float Vertical() const;
    /// The push before snapping, at most 1 long: the holding pointer's, else the keys' or the stick's.
    Vec2 input() const;
    bool IsHeld() const { return held_; }

    /// The snapping rule on its own (see above); free axes pass through.
    static Vec2 Snap(Vec2 input, bool snapX, bool snapY);

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    bool UsesDragThreshold() const override { return false; }

    void LateUpdate() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    void TakePointer(Vec2 screen);
    Vec2 KeysAndStick() const;
    Vec2 Snapped() const;

    Vec2 pointerInput_{};
    bool held_ = false;
    PointerKind heldKind_ = PointerKind::Mouse;
    int heldId_ = 0;
};

}  // namespace ms
