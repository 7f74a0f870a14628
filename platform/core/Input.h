#pragma once
// What the player is doing this frame: keys held, pressed and released, the mouse, touch fingers and raw
// axes. Sources (SDL events, an input script) feed it at the start of each frame; behaviours read it.
// Screen positions are pixels with the origin at the top-left corner of the window.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace ms {

enum class Key : int {
    Unknown = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Left,
    Right,
    Up,
    Down,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Back,  ///< a phone's back button
    Count
};

/// "D", "Space", "Left", "F11"...; Key::Unknown for a name that is not a key.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

struct Touch {
    int id = 0;
    Vec2 position{};
    bool began = false;  ///< went down this frame
    bool ended = false;  ///< went up this frame (still listed for that frame)
};

/// A command of the input script aimed at a UI element ("press", "release", "click" and an entity path).
struct ElementCommand {
    std::string verb;
    std::string path;
};

class Input {
public:
    bool GetKey(Key key) const { return Held(key); }
    bool GetKeyDown(Key key) const { return pressed_[Index(key)]; }
    bool GetKeyUp(Key key) const { return released_[Index(key)]; }
    bool anyKey() const;

    Vec2 mousePosition() const { return mouse_; }
    /// Where the player last pointed: the mouse, or a finger that went down or moved since. What is shown
    /// at the pointer (a tooltip, a warning) is placed there, so on a touch screen it comes up at the finger.
    Vec2 pointerPosition() const { return pointer_; }
    /// Mouse movement this frame in pixels (y down); with the cursor locked the pointer stays put and
    /// only this moves.
    Vec2 mouseDelta() const { return mouseDelta_; }
    bool GetMouseButton(int button) const { return InRange(button) && mouseHeld_[button]; }
    bool GetMouseButtonDown(int button) const { return InRange(button) && mouseDown_[button]; }
    bool GetMouseButtonUp(int button) const { return InRange(button) && mouseUp_[button]; }
    float scrollDelta() const { return scroll_; }

    /// "Horizontal" (A/D, Left/Right, the gamepad's left stick), "Vertical" (S/W, Down/Up, the stick),
    /// "Mouse X", "Mouse Y" (mouse movement this frame, up is positive); 0 for other names.
    float GetAxisRaw(std::string_view axis) const;

    /// Cursor lock for mouse look: the cursor hidden, held in the window, and the mouse reporting only its
    /// movement. Escape lets go of it (the game still wants it) and a click takes it again.
    void SetCursorLocked(bool locked);
    /// Whether the cursor is held right now.
    bool IsCursorLocked() const { return lockWanted_ && !lockSuspended_; }
    /// Whether the game asked for the lock (also while Escape has let go of it).
    bool IsCursorLockWanted() const { return lockWanted_; }
    /// True in the frame in which Escape let go of the cursor, so that nothing else takes that Escape.
    bool IsCursorReleasedThisFrame() const { return lockReleasedNow_; }

    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* FindTouch(int id) const;
    /// The gamepad's left stick, each axis in [-1, 1], y up; zero without a gamepad.
    Vec2 gamepadStick() const { return stick_; }
    /// Text typed this frame (UTF-8): keys, an input method, or a paste (Ctrl+V).
    const std::string& typedText() const { return typed_; }

    // Fed by the sources at the start of a frame.
    /// Clears what only lasts one frame (presses, releases, ended touches, mouse movement).
    void BeginFrame();
    void SetKey(Key key, bool down);
    void SetMousePosition(Vec2 pixels);
    /// Lets go of a held cursor (as Escape does; the window losing focus); a click takes it again.
    void ReleaseCursor();
    /// Movement of a locked (relative) mouse: adds to this frame's movement, the position stays.
    void AddMouseMotion(Vec2 pixels);
    void SetMouseButton(int button, bool down);
    void AddScroll(float amount) { scroll_ += amount; }
    void TouchDown(int id, Vec2 pixels);
    void TouchMove(int id, Vec2 pixels);
    void TouchUp(int id);
    void SetGamepadStick(Vec2 stick) { stick_ = stick; }
    void AddTypedText(std::string_view text) { typed_ += text; }
    /// Releases every key, button and finger (when the window loses focus).
    void ReleaseAll();

    void PushElementCommand(ElementCommand command) { elementCommands_.push_back(std::move(command)); }
    /// The UI takes the commands of this frame.
    std::vector<ElementCommand> TakeElementCommands() { return std::exchange(elementCommands_, {}); }

private:
    static constexpr int kKeys = static_cast<int>(Key::Count);
    static constexpr int kButtons = 3;
    static int Index(Key key) { return static_cast<int>(key); }
    static bool InRange(int button) { return button >= 0 && button < kButtons; }
    bool Held(Key key) const { return held_[Index(key)]; }

    bool held_[kKeys] = {};
    bool pressed_[kKeys] = {};
    bool released_[kKeys] = {};
    Vec2 mouse_{};
    Vec2 pointer_{};
    Vec2 mouseDelta_{};
    bool mouseHeld_[kButtons] = {};
    bool mouseDown_[kButtons] = {};
    bool mouseUp_[kButtons] = {};
    float scroll_ = 0.0f;
    std::vector<Touch> touches_;
    Vec2 stick_{};
    std::string typed_;
    std::vector<ElementCommand> elementCommands_;
    bool lockWanted_ = false;
    bool lockSuspended_ = false;
    bool lockReleasedNow_ = false;
};

}  // namespace ms
