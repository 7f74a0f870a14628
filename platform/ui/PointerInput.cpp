/*
 * Turns raw presses, moves and releases into the events that UI components hear. Each call looks
 * up its pointer by kind and id, raycasts for the entity under it, updates the hover set and then
 * sends to the targets stored at the press. Handlers run in the middle of these steps and may call
 * back in, which can add or remove entries of the pointer list. Pointers into that list are
 * therefore looked up again after callbacks, and events are built as copies before they are sent.
 */
#include "platform/ui/PointerInput.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/ui/Graphic.h"

namespace ms {

namespace {

// Disabled components don't count, so an event passes on to a parent whose listener is enabled.
template <class H>
bool Listens(const Entity& e) {
    for (const auto& c : e.components())
        if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

bool TakesPresses(const Entity& e) {
    return Listens<PointerDownHandler>(e) || Listens<PointerUpHandler>(e) || Listens<PointerClickHandler>(e);
}

// Walks from `from` itself to the root and returns the first active entity that `takes` accepts,
// or null; a null start also gives null.
template <class Pred>
Entity* NearestUp(Entity* from, Pred&& takes) {
    for (Entity* e = from; e; e = e->transform().parent() ? &e->transform().parent()->entity() : nullptr)
        if (e->IsActiveInHierarchy() && takes(*e)) return e;
    return nullptr;
}

/// Calls `f(handler)` on every active and enabled component of `e` that implements H, each through the
/// scene's dispatcher so that a fault in one is reported and the next still runs.
template <class H, class F>
void Send(Entity* e, const char* callback, F&& f) {
    if (!e || !e->IsActiveInHierarchy()) return;
    // The targets are gathered first because a handler may change the entity's component list
    // during the calls.
    std::vector<Component*> targets;
    for (const auto& c : e->components())
        if (dynamic_cast<H*>(c.get())) targets.push_back(c.get());
    // Enabled state is checked just before each call, so a component that an earlier handler
    // switched off is skipped.
    for (Component* c : targets)
        if (c->IsActiveAndEnabled()) e->scene().Invoke(*c, callback, [&] { f(*dynamic_cast<H*>(c)); });
}

}  // namespace

PointerInput::Pointer* PointerInput::Find(PointerKind kind, int id) {
    for (Pointer& p : pointers_)
        if (p.kind == kind && p.id == id) return &p;
    return nullptr;
}

const PointerInput::Pointer* PointerInput::Find(PointerKind kind, int id) const {
    for (const Pointer& p : pointers_)
        if (p.kind == kind && p.id == id) return &p;
    return nullptr;
}

bool PointerInput::IsDown(PointerKind kind, int id) const {
    const Pointer* p = Find(kind, id);
    return p && p->down;
}

// The stored reference is reported only while the pointer is down.
Entity* PointerInput::PressTarget(PointerKind kind, int id) const {
    const Pointer* p = Find(kind, id);
    return p && p->down ? p->press.Get() : nullptr;
}

int PointerInput::downCount() const {
    return static_cast<int>(std::count_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.down; }));
}

Entity* PointerInput::HitEntity(Vec2 position) const {
    // Without a raycaster nothing is ever hit.
    Graphic* g = raycast_ ? raycast_(position) : nullptr;
    return g ? &g->entity() : nullptr;
}

PointerEvent PointerInput::EventFor(const Pointer& p, Vec2 delta) const {
    PointerEvent e;
    e.pointerId = p.id;
    e.kind = p.kind;
    e.button = p.button;
    e.position = p.position;
    e.pressPosition = p.pressPosition;
    e.delta = delta;
    return e;
}

// Compares the old chain of hovered entities with the new one. Moving from an icon to a label in
// the same button sends exit to the icon and enter to the label; the button is in both chains and
// hears nothing.
void PointerInput::UpdateHover(Pointer& p, Entity* hit) {
    std::vector<Ref<Entity>> now;
    for (Entity* e = hit; e; e = e->transform().parent() ? &e->transform().parent()->entity() : nullptr)
        now.emplace_back(e);
    auto contains = [](const std::vector<Ref<Entity>>& list, Entity* e) {
        return std::any_of(list.begin(), list.end(), [e](const Ref<Entity>& r) { return r.Get() == e; });
    };
    // The new chain is stored before any handler runs, so a nested call compares against it. `p`
    // isn't used after the first send, as handlers may move the list's storage.
    const std::vector<Ref<Entity>> before = std::exchange(p.hovered, now);
    const PointerEvent event = EventFor(p);
    for (const Ref<Entity>& r : before)
        if (Entity* e = r.Get(); e && !contains(now, e))
            Send<PointerExitHandler>(e, "OnPointerExit", [&](PointerExitHandler& h) { h.OnPointerExit(event); });
    // Outermost first, as the pointer crosses the parent's edge before the child's.
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (Entity* e = it->Get(); e && !contains(before, e))
            Send<PointerEnterHandler>(e, "OnPointerEnter", [&](PointerEnterHandler& h) { h.OnPointerEnter(event); });
}

void PointerInput::Remove(const Pointer& p) {
    std::erase_if(pointers_, [&](const Pointer& q) { return q.kind == p.kind && q.id == p.id; });
}

void PointerInput::Press(PointerKind kind, int id, PointerButton button, Vec2 position) {
    // A second press without a release ends the first one properly, with its up and any click or
    // end of drag.
    if (Pointer* old = Find(kind, id); old && old->down) Release(kind, id);
    // Looked up again, since Release removes the entry of a finger or script pointer.
    Pointer* p = Find(kind, id);
    if (!p) {
        pointers_.push_back({});
        p = &pointers_.back();
        p->kind = kind;
        p->id = id;
    }
    p->button = button;
    p->position = p->pressPosition = p->lastDrag = position;
    // Must come before the hover test below, because fingers and script pointers hover only while
    // down.
    p->down = true;
    p->dragging = false;
    Entity* hit = HitEntity(position);
    if (Hovers(*p)) UpdateHover(*p, hit);
    p = Find(kind, id);  // handlers may have pressed other pointers
    if (!p) return;
    // Press and drag targets are chosen separately: a button inside a scrolling list can take the
    // press while the list takes the drag. Either may be null.
    p->press = NearestUp(hit, TakesPresses);
    p->drag = NearestUp(hit, [](const Entity& e) { return Listens<DragHandler>(e); });
    const PointerEvent event = EventFor(*p);
    Send<PointerDownHandler>(p->press.Get(), "OnPointerDown", [&](PointerDownHandler& h) { h.OnPointerDown(event); });
}

void PointerInput::Move(PointerKind kind, int id, Vec2 position) {
    Pointer* p = Find(kind, id);
    if (!p) {
        // The mouse's left-button pointer is created by its first move, so hover works before any
        // click; other unknown pointers are ignored.
        if (kind != PointerKind::Mouse || id != -1) return;
        pointers_.push_back({});
        p = &pointers_.back();
        p->kind = kind;
        p->id = id;
        p->position = position;
        UpdateHover(*p, HitEntity(position));
        return;
    }
    // An unchanged position sends neither hover nor drag events.
    if (p->position == position) return;
    p->position = position;
    if (Hovers(*p)) UpdateHover(*p, HitEntity(position));
    p = Find(kind, id);
    if (!p || !p->down) return;
    Entity* drag = p->drag.Get();
    if (!drag) return;
    // Until the drag begins, lastDrag stays at the press position and no drag event is sent.
    if (!p->dragging) {
        bool threshold = false;
        // One enabled listener that wants the threshold imposes it on the whole entity.
        for (const auto& c : drag->components())
            if (auto* h = dynamic_cast<DragHandler*>(c.get()); h && c->IsActiveAndEnabled())
                threshold |= h->UsesDragThreshold();
        Vec2 moved = position - p->pressPosition;
        // Squared lengths avoid a root. With a threshold of 10, a move of (6, 7) gives 85 and
        // waits, while (6, 8) gives 100 and begins the drag.
        if (threshold && moved.LengthSquared() < dragThreshold * dragThreshold) return;
        p->dragging = true;
        if (Entity* press = p->press.Get(); press && press != drag) {
            // Another element takes the drag (a list under a button): the press ends without a click.
            const PointerEvent up = EventFor(*p);
            // Cleared before the up is sent, so the later Release finds no press and sends neither
            // a second up nor a click.
            p->press = nullptr;
            Send<PointerUpHandler>(press, "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(up); });
        }
        const PointerEvent begin = EventFor(*p);
        Send<DragHandler>(drag, "OnBeginDrag", [&](DragHandler& h) { h.OnBeginDrag(begin); });
        p = Find(kind, id);
        if (!p) return;
        // The first drag event carries the whole way from the press, so no movement is lost to the threshold.
        const PointerEvent event = EventFor(*p, position - p->pressPosition);
        // Later deltas count from here: pressed at x 100, then moved to 112 and 115, the drag
        // events carry 12 and 3, together the full 15.
        p->lastDrag = position;
        Send<DragHandler>(drag, "OnDrag", [&](DragHandler& h) { h.OnDrag(event); });
        return;
    }
    const PointerEvent event = EventFor(*p, position - p->lastDrag);
    p->lastDrag = position;
    Send<DragHandler>(drag, "OnDrag", [&](DragHandler& h) { h.OnDrag(event); });
}

void PointerInput::Release(PointerKind kind, int id) {
    Pointer* p = Find(kind, id);
    if (!p || !p->down) return;
    // Cleared first, so a handler that asks sees the pointer as up, and a nested Release of it
    // returns at once.
    p->down = false;
    const Pointer was = *p;  // handlers may add or remove pointers
    const PointerEvent event = EventFor(was);
    Entity* press = was.press.Get();
    if (press) {
        Send<PointerUpHandler>(press, "OnPointerUp", [&](PointerUpHandler& h) { h.OnPointerUp(event); });
        // Raycasts again and climbs by the same rule as the press, so coming up over another child
        // of the pressed button still clicks. The click follows the up.
        if (NearestUp(HitEntity(was.position), TakesPresses) == press)
            Send<PointerClickHandler>(press, "OnPointerClick",
                                      [&](PointerClickHandler& h) { h.OnPointerClick(event); });
    }
    // Sent last, after the up and the click, and only if a drag had really begun.
    if (was.dragging)
        if (Entity* drag = was.drag.Get())
            Send<DragHandler>(drag, "OnEndDrag", [&](DragHandler& h) { h.OnEndDrag(event); });
    p = Find(kind, id);
    if (!p) return;
    p->press = nullptr;
    p->drag = nullptr;
    p->dragging = false;
    // Lifted fingers and script pointers get their exits here and are then dropped. The mouse's
    // left-button pointer stays, keeping its hover for the next move.
    if (!HoversWhenUp(*p)) {
        UpdateHover(*p, nullptr);
        // Looked up once more because the exit handlers may have changed the list.
        if ((p = Find(kind, id))) Remove(*p);
    }
}

}  // namespace ms
