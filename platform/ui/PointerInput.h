#pragma once
// The state of every pointer the UI follows (the mouse's buttons, touch fingers, the input script's
// pointers) and the rules that turn their presses and moves into pointer events:
// - hover: the mouse is over the top-most element under it and all its parents (enter and exit as that
//   set changes); a finger or a script pointer hovers only while it is down;
// - a press goes to the nearest element, from the top-most one under the pointer upwards, that listens
//   to down, up or click; its up goes to that same element wherever the pointer is then, and a click
//   follows when the pointer comes up over that element again;
// - a drag goes to the nearest drag listener found at the press; it begins at the first movement, or
//   once the pointer is `dragThreshold` pixels from its press for listeners that use the threshold. A
//   drag taken over by another element than the pressed one ends that press (up, no click).
// Each pointer is independent, so a finger can hold the joystick while another holds a button.

#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/PointerEvent.h"

namespace ms {

class Entity;
class Graphic;

class PointerInput {
public:
    /// Finds the top-most graphic that catches pointers at a screen point.
    using Raycaster = std::function<Graphic*(Vec2 screen)>;
    explicit PointerInput(Raycaster raycast) : raycast_(std::move(raycast)) {}

    /// Pixels a pointer must move from its press before a thresholded drag begins.
    float dragThreshold = 10.0f;

    void Press(PointerKind kind, int id, PointerButton button, Vec2 position);
    /// Moves a pointer (hover, drag); a pointer that is neither down nor the mouse is ignored.
    void Move(PointerKind kind, int id, Vec2 position);
    void Release(PointerKind kind, int id);
    /// Forgets every pointer without sending anything (the scene is going away).
    void Reset() { pointers_.clear(); }

    bool IsDown(PointerKind kind, int id) const;
    /// The entity that took a pointer's press (nullptr when none or it is gone).
    Entity* PressTarget(PointerKind kind, int id) const;
    /// How many pointers are down.
    int downCount() const;

private:
    struct Pointer {
        PointerKind kind = PointerKind::Mouse;
        int id = 0;
        PointerButton button = PointerButton::Left;
        Vec2 position{};
        Vec2 pressPosition{};
        Vec2 lastDrag{};
        bool down = false;
        bool dragging = false;
        Ref<Entity> press;
        Ref<Entity> drag;
        std::vector<Ref<Entity>> hovered;  ///< the entered element and its parents, deepest first
    };

    Pointer* Find(PointerKind kind, int id);
    const Pointer* Find(PointerKind kind, int id) const;
    /// The mouse's left-button pointer hovers even while up, the mouse's other buttons never (the mouse
    /// hovers once); fingers and script pointers hover while they are down.
    static bool HoversWhenUp(const Pointer& p) { return p.kind == PointerKind::Mouse && p.id == -1; }
    static bool Hovers(const Pointer& p) { return p.kind == PointerKind::Mouse ? p.id == -1 : p.down; }
    Entity* HitEntity(Vec2 position) const;
    void UpdateHover(Pointer& p, Entity* hit);
    PointerEvent EventFor(const Pointer& p, Vec2 delta = {}) const;
    void Remove(const Pointer& p);

    Raycaster raycast_;
    std::vector<Pointer> pointers_;
};

}  // namespace ms
