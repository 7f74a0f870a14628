/*
 * Turns a pointer held on a rect, or the keys and gamepad when nothing holds it, into a direction
 * no longer than 1. The pointer handlers write pointerInput_, input() picks the source and applies
 * the dead zone, and Horizontal and Vertical add the snapping. A press is owned by one pointer,
 * known by kind and id, until that pointer goes up or the component is disabled.
 */
#include "platform/joystick/Joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/RectTransform.h"

namespace ms {

namespace {

Vec2 ClampLength(Vec2 v) {
    float len = v.Length();
    return len > 1.0f ? v / len : v;
}

// Half the shorter side, scaled: a 200x100 rect with a handleRange of 1 reaches 50.
float Reach(RectTransform& base, float handleRange) {
    Rect r = base.rect();
    return std::min(std::abs(r.width), std::abs(r.height)) * 0.5f * handleRange;
}

}  // namespace

Vec2 Joystick::Snap(Vec2 v, bool snapX, bool snapY) {
    const float half = v.Length() * 0.5f;
    // Without this a zero vector would pass the >= test and snap to 1 on both axes.
    if (half <= 0.0f) return v;
    // An axis counts when it carries at least half the length. (0.9, 0.3) has a half length of
    // about 0.47 and snaps to (1, 0); (0.5, 0.5) snaps to (1, 1).
    auto snap = [half](float a) { return std::abs(a) >= half ? std::copysign(1.0f, a) : 0.0f; };
    if (snapX) v.x = snap(v.x);
    if (snapY) v.y = snap(v.y);
    return v;
}

Vec2 Joystick::KeysAndStick() const {
    const Input& in = engine().input();
    Vec2 keys{(in.GetKey(Key::Right) ? 1.0f : 0.0f) - (in.GetKey(Key::Left) ? 1.0f : 0.0f),
              (in.GetKey(Key::Up) ? 1.0f : 0.0f) - (in.GetKey(Key::Down) ? 1.0f : 0.0f)};
    // Keys win over the stick, and a diagonal is shortened to about 0.71 per axis. Opposite keys
    // cancel out, and then the stick is read.
    if (keys.x != 0.0f || keys.y != 0.0f) return keys.Normalized();
    Vec2 stick = in.gamepadStick();
    if (!IsFinite(stick)) return {};
    // Adding zero turns a centred stick's -0 into 0, so the values read and print as plain zeros.
    return ClampLength({stick.x + 0.0f, stick.y + 0.0f});
}

Vec2 Joystick::input() const {
    Vec2 v = held_ ? pointerInput_ : (keysAndGamepad ? KeysAndStick() : Vec2{});
    return v.Length() < deadZone ? Vec2{} : v;
}

Vec2 Joystick::Snapped() const { return Snap(input(), snapX, snapY); }

float Joystick::Horizontal() const { return Snapped().x; }

float Joystick::Vertical() const { return Snapped().y; }

void Joystick::TakePointer(Vec2 screen) {
    RectTransform* base = GetComponent<RectTransform>();
    Vec2 local;
    if (!base || !base->ScreenPointToLocalPoint(screen, local)) return;
    const float reach = Reach(*base, handleRange);
    // Written as a negation so that NaN is refused along with zero, before the division.
    if (!(reach > 0.0f)) return;
    // With a reach of 50, a pointer 30 right of the centre gives 0.6, and one 80 away is held at
    // 1.
    pointerInput_ = ClampLength((local - base->rect().Center()) / reach);
}

void Joystick::OnPointerDown(const PointerEvent& e) {
    if (held_) return;  // the first finger keeps it
    held_ = true;
    heldKind_ = e.kind;
    heldId_ = e.pointerId;
    TakePointer(e.position);
}

void Joystick::OnDrag(const PointerEvent& e) {
    if (held_ && e.kind == heldKind_ && e.pointerId == heldId_) TakePointer(e.position);
}

void Joystick::OnPointerUp(const PointerEvent& e) {
    if (!held_ || e.kind != heldKind_ || e.pointerId != heldId_) return;
    held_ = false;
    pointerInput_ = {};
}

void Joystick::LateUpdate() {
    RectTransform* h = handle.Get();
    RectTransform* base = GetComponent<RectTransform>();
    if (!h || !base) return;
    // Uses the value before snapping and the same reach as TakePointer, so the handle follows the
    // pointer smoothly up to the rim.
    h->anchoredPosition = input() * Reach(*base, handleRange);
}

void Joystick::OnDisable() {
    // The pointer's release may not arrive while disabled, which would leave the stick held.
    held_ = false;
    pointerInput_ = {};
}

void Joystick::Fields(FieldVisitor& v) {
    v.Field("handle", handle);
    v.Field("handleRange", handleRange);
    v.Field("deadZone", deadZone);
    v.Field("snapX", snapX);
    v.Field("snapY", snapY);
    v.Field("keysAndGamepad", keysAndGamepad);
    // These are results rather than settings, so they are written out but not read back.
    if (!v.IsReading()) {
        Vec2 raw = input();
        float h = Horizontal(), vert = Vertical();
        bool held = held_;
        v.Field("input", raw);
        v.Field("horizontal", h);
        v.Field("vertical", vert);
        v.Field("isHeld", held);
    }
}

}  // namespace ms
