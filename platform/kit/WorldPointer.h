#pragma once
// The mouse over world sprites: each frame it finds the top-most click handler on an entity without a
// rect transform whose sprite (or renderer bounds) is under the mouse on the plane z = 0, and sends it
// enter, exit and clicks (a button pressed and released over the same handler). Nothing is hit while
// the mouse is over UI that catches pointers, or before the mouse has done anything.

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ms {

class Engine;

namespace kit {

class ClickHandler;

class WorldPointer {
public:
    explicit WorldPointer(Engine& engine) : engine_(engine) {}

    void Add(ClickHandler& handler);
    void Remove(ClickHandler& handler);
    /// Reads the mouse and sends this frame's events.
    void Update();
    /// Forgets hover and presses without sending anything (the scene is going away).
    void Reset();

    /// The handler under the mouse as of the last update, or nullptr.
    ClickHandler* hovered() const;
    /// The top-most world handler whose sprite covers a world point (z ignored), or nullptr.
    ClickHandler* HitAt(Vec3 world) const;

private:
    Engine& engine_;
    std::vector<ClickHandler*> handlers_;
    Ref<ClickHandler> hovered_;
    Ref<ClickHandler> pressed_[3];
    Vec2 lastMouse_{};
    bool mouseSeen_ = false;
};

}  // namespace kit
}  // namespace ms
