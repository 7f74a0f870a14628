/*
 * Turns the events fed in for a frame into state that behaviours poll: what is held, what changed
 * in this frame and where the pointer is. BeginFrame has to run before the new events arrive,
 * because it wipes the one-frame flags and movement, while held keys, buttons and the stick carry
 * over. The setters compare the new state with the held one before storing it, so a repeated
 * "down" counts as one press. A press and a release within one frame both stay visible.
 */
#include "platform/core/Input.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ms {

namespace {
struct KeyNameEntry {
    Key key;
    std::string_view name;
};
constexpr std::array<KeyNameEntry, 25> kNamed{{
    {Key::Space, "Space"},
    {Key::Enter, "Enter"},
    {Key::Escape, "Escape"},
    {Key::Tab, "Tab"},
    {Key::Backspace, "Backspace"},
    {Key::LeftShift, "LeftShift"},
    {Key::RightShift, "RightShift"},
    {Key::LeftControl, "LeftControl"},
    {Key::RightControl, "RightControl"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::F1, "F1"},
    {Key::F2, "F2"},
    {Key::F3, "F3"},
    {Key::F4, "F4"},
    {Key::F5, "F5"},
    {Key::F6, "F6"},
    {Key::F7, "F7"},
    {Key::F8, "F8"},
    {Key::F9, "F9"},
    {Key::F10, "F10"},
    {Key::F11, "F11"},
    {Key::F12, "F12"},
}};
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "0123456789";
}  // namespace

Key KeyFromName(std::string_view name) {
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // The index in kLetters is added to Key::A, so the enum must keep A to Z in one unbroken
        // run, and the digits likewise: "d" becomes 'D', index 3, Key::D.
        if (auto i = kLetters.find(c); i != std::string_view::npos)
            return static_cast<Key>(static_cast<int>(Key::A) + static_cast<int>(i));
        if (auto i = kDigits.find(c); i != std::string_view::npos)
            return static_cast<Key>(static_cast<int>(Key::Num0) + static_cast<int>(i));
    }
    // Longer names must match exactly, case included: "space" ends as Key::Unknown.
    for (const auto& entry : kNamed)
        if (entry.name == name) return entry.key;
    if (name == "Back") return Key::Back;
    return Key::Unknown;
}

std::string_view KeyName(Key key) {
    int k = static_cast<int>(key);
    if (k >= static_cast<int>(Key::A) && k <= static_cast<int>(Key::Z))
        return kLetters.substr(static_cast<size_t>(k - static_cast<int>(Key::A)), 1);
    if (k >= static_cast<int>(Key::Num0) && k <= static_cast<int>(Key::Num9))
        return kDigits.substr(static_cast<size_t>(k - static_cast<int>(Key::Num0)), 1);
    for (const auto& entry : kNamed)
        if (entry.key == key) return entry.name;
    if (key == Key::Back) return "Back";
    return "Unknown";
}

bool Input::anyKey() const {
    return std::any_of(std::begin(held_), std::end(held_), [](bool b) { return b; }) ||
           std::any_of(std::begin(mouseHeld_), std::end(mouseHeld_), [](bool b) { return b; });
}

float Input::GetAxisRaw(std::string_view axis) const {
    auto keys = [this](Key negative, Key positive, Key negative2, Key positive2) {
        float v = 0.0f;
        if (Held(positive) || Held(positive2)) v += 1.0f;
        if (Held(negative) || Held(negative2)) v -= 1.0f;
        return v;
    };
    if (axis == "Horizontal") {
        float v = keys(Key::A, Key::D, Key::Left, Key::Right);
        // Opposite keys cancel to 0, and then the stick decides just as with no key held. A and
        // Left together still give -1, not -2.
        return v != 0.0f ? v : stick_.x;
    }
    if (axis == "Vertical") {
        float v = keys(Key::S, Key::W, Key::Down, Key::Up);
        return v != 0.0f ? v : stick_.y;
    }
    // Mouse movement in tenths of a pixel per unit, up positive, as mouse-look code expects.
    if (axis == "Mouse X") return mouseDelta_.x * 0.1f;
    // Pixel y grows downwards, hence the sign: 20 pixels down gives -2.
    if (axis == "Mouse Y") return -mouseDelta_.y * 0.1f;
    return 0.0f;
}

const Touch* Input::FindTouch(int id) const {
    for (const Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

void Input::BeginFrame() {
    std::fill(std::begin(pressed_), std::end(pressed_), false);
    std::fill(std::begin(released_), std::end(released_), false);
    std::fill(std::begin(mouseDown_), std::end(mouseDown_), false);
    std::fill(std::begin(mouseUp_), std::end(mouseUp_), false);
    mouseDelta_ = {};
    scroll_ = 0.0f;
    typed_.clear();
    lockReleasedNow_ = false;
    // A finger lifted last frame has been visible for that frame and leaves the list now.
    std::erase_if(touches_, [](const Touch& t) { return t.ended; });
    for (Touch& t : touches_) t.began = false;
}

void Input::SetKey(Key key, bool down) {
    if (key == Key::Unknown) return;
    int i = Index(key);
    if (down && !held_[i]) pressed_[i] = true;
    if (!down && held_[i]) released_[i] = true;
    // Tested before held_ changes, so holding Escape down does not let go again of a cursor that
    // was retaken meanwhile.
    if (down && !held_[i] && key == Key::Escape) ReleaseCursor();
    held_[i] = down;
}

void Input::SetCursorLocked(bool locked) {
    lockWanted_ = locked;
    lockSuspended_ = false;
}

void Input::ReleaseCursor() {
    // Without this check, Escape with a free cursor would set lockReleasedNow_, and others would
    // leave that key press alone for no reason.
    if (!IsCursorLocked()) return;
    lockSuspended_ = true;
    lockReleasedNow_ = true;
}

void Input::AddMouseMotion(Vec2 pixels) { mouseDelta_ += pixels; }

void Input::SetMousePosition(Vec2 pixels) {
    // Several moves in one frame add up: x going from 10 to 15 to 12 leaves a movement of 2.
    mouseDelta_ += pixels - mouse_;
    mouse_ = pixels;
    pointer_ = pixels;
}

void Input::SetMouseButton(int button, bool down) {
    if (!InRange(button)) return;
    if (down && !mouseHeld_[button]) mouseDown_[button] = true;
    if (down && lockWanted_ && lockSuspended_) lockSuspended_ = false;  // a click takes the cursor again
    if (!down && mouseHeld_[button]) mouseUp_[button] = true;
    mouseHeld_[button] = down;
}

void Input::TouchDown(int id, Vec2 pixels) {
    pointer_ = pixels;
    // An id that is still listed, such as a finger lifted earlier in this frame, reuses its entry,
    // so no id appears twice.
    for (Touch& t : touches_)
        if (t.id == id) {
            t.position = pixels;
            t.began = true;
            t.ended = false;
            return;
        }
    touches_.push_back({id, pixels, true, false});
}

void Input::TouchMove(int id, Vec2 pixels) {
    for (Touch& t : touches_)
        if (t.id == id && !t.ended) {
            t.position = pixels;
            pointer_ = pixels;
        }
}

void Input::TouchUp(int id) {
    // Only marked here; BeginFrame erases the entry later, so FindTouch still returns its last
    // position during this frame.
    for (Touch& t : touches_)
        if (t.id == id) t.ended = true;
}

void Input::ReleaseAll() {
    // Going through the setters raises released_ and mouseUp_, so readers see an ordinary release;
    // clearing held_ directly would lose it.
    for (int k = 0; k < kKeys; ++k)
        if (held_[k]) SetKey(static_cast<Key>(k), false);
    for (int b = 0; b < kButtons; ++b) SetMouseButton(b, false);
    for (Touch& t : touches_) t.ended = true;
    stick_ = {};
}

}  // namespace ms
