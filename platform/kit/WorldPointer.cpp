/*
 * Turns the mouse's state into enter, exit and click callbacks for registered handlers that have a
 * renderer in the world. Update asks HitAt for the topmost handler under the mouse, compares it
 * with the hovered one, then matches each button's release with its press. hovered_ and pressed_
 * carry this from one Update to the next, and Reset forgets both without sending callbacks.
 */
#include "platform/kit/WorldPointer.h"

#include <algorithm>
#include <tuple>

#include "platform/core/Engine.h"
#include "platform/kit/ClickHandler.h"
#include "platform/kit/MouseWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace ms::kit {

namespace {

bool Covers(Renderer& renderer, Vec3 world) {
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(&renderer); sprite && sprite->sprite) {
        // The sprite's own quad, turned and scaled with its transform (bounds boxes of turned sprites
        // would catch clicks beside them).
        Vec3 local = renderer.transform().InverseTransformPoint({world.x, world.y, renderer.transform().position().z});
        Rect r = sprite->sprite->localBounds();
        // Flipping mirrors the rectangle about the local origin: one from -1 to 2 becomes -2 to 1,
        // so x is 1 - 3 = -2.
        if (sprite->flipX) r.x = -r.x - r.width;
        if (sprite->flipY) r.y = -r.y - r.height;
        return r.Contains(local.xy());
    }
    Vec3 lo, hi;
    // A renderer without bounds covers nothing; z plays no part in the test.
    return renderer.WorldBounds(lo, hi) && world.x >= lo.x && world.x <= hi.x && world.y >= lo.y && world.y <= hi.y;
}

void Send(ClickHandler& handler, const char* callback, void (*f)(ClickHandler&, const PointerEvent&),
          const PointerEvent& event) {
    handler.scene().Invoke(handler, callback, [&] { f(handler, event); });
}

}  // namespace

ClickHandler* WorldPointer::hovered() const { return hovered_.Get(); }

void WorldPointer::Add(ClickHandler& handler) {
    if (std::find(handlers_.begin(), handlers_.end(), &handler) == handlers_.end()) handlers_.push_back(&handler);
}

void WorldPointer::Remove(ClickHandler& handler) { std::erase(handlers_, &handler); }

void WorldPointer::Reset() {
    hovered_ = nullptr;
    for (auto& p : pressed_) p = nullptr;
    // lastMouse_ is kept, so a mouse lying still hovers nothing until it moves or a button is
    // used.
    mouseSeen_ = false;
}

ClickHandler* WorldPointer::HitAt(Vec3 world) const {
    const RenderSystem& render = engine_.Get<RenderSystem>();
    Camera* camera = Camera::Main(engine_);
    ClickHandler* best = nullptr;
    std::tuple<int, int, float, uint64_t> bestKey{};
    for (ClickHandler* h : handlers_) {
        if (!h->IsActiveAndEnabled() || h->GetComponent<RectTransform>()) continue;
        Renderer* renderer = h->GetComponent<Renderer>();
        if (!renderer || !renderer->IsActiveAndEnabled() || !Covers(*renderer, world)) continue;
        // The drawing order, so the sprite drawn on top takes the click.
        int layer = render.SortingLayerIndex(renderer->sortingLayer);
        float nearness = camera ? -camera->View().ToCamera(renderer->transform().position()).z : 0.0f;
        // Tuples compare from the left: layer 1 with order 0 beats layer 0 with order 50. On a
        // full tie before it, the higher creation index wins.
        std::tuple<int, int, float, uint64_t> key{layer, renderer->sortingOrder, nearness, renderer->creationIndex()};
        if (!best || key > bestKey) {
            best = h;
            bestKey = key;
        }
    }
    return best;
}

void WorldPointer::Update() {
    const Input& in = engine_.input();
    const Vec2 mouse = in.mousePosition();
    bool buttons = false;
    // The down and up events count too, so a press and release within one frame is not missed.
    for (int b = 0; b < 3; ++b) buttons |= in.GetMouseButton(b) || in.GetMouseButtonDown(b) || in.GetMouseButtonUp(b);
    if (!mouseSeen_ && mouse == lastMouse_ && !buttons) return;
    mouseSeen_ = true;
    lastMouse_ = mouse;

    ClickHandler* hit = nullptr;
    // Over the UI the hit stays null, so the handler hovered until then gets its exit.
    if (!handlers_.empty() && Camera::Main(engine_) && !engine_.Get<UiSystem>().IsPointerOverUi(mouse))
        hit = HitAt(MouseWorldPosition(engine_));

    PointerEvent event;
    event.kind = PointerKind::Mouse;
    event.pointerId = -1;
    event.position = mouse;
    if (ClickHandler* old = hovered_.Get(); old != hit) {
        // Stored before the callbacks, so hovered() already gives the new handler inside them.
        hovered_ = hit;
        if (old && old->IsActiveAndEnabled())
            Send(
                *old, "OnPointerExit", [](ClickHandler& h, const PointerEvent& e) { h.OnPointerExit(e); }, event);
        if (hit)
            Send(
                *hit, "OnPointerEnter", [](ClickHandler& h, const PointerEvent& e) { h.OnPointerEnter(e); }, event);
    }
    for (int b = 0; b < 3; ++b) {
        event.button = static_cast<PointerButton>(b);
        // Buttons 0, 1 and 2 get the ids -1, -2 and -3; hover events use -1.
        event.pointerId = -1 - b;
        const bool down = in.GetMouseButtonDown(b), up = in.GetMouseButtonUp(b);
        // A press beside every handler stores null, so dragging onto one and releasing there is no
        // click. Presses are stored before releases are looked at, so both in one frame still
        // click.
        if (down) pressed_[b] = hit;
        if (!up) continue;
        ClickHandler* pressed = pressed_[b].Get();
        pressed_[b] = nullptr;
        // Checked again because an enter callback above may have disabled the handler.
        if (pressed && pressed == hit && hit->IsActiveAndEnabled())
            Send(
                *hit, "OnPointerClick", [](ClickHandler& h, const PointerEvent& e) { h.OnPointerClick(e); }, event);
    }
}

}  // namespace ms::kit
