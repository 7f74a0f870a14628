/*
 * Turns the tree of canvases into one flat list of graphics in drawing order and uses that list
 * both ways: forwards to draw, backwards to find what a pointer hits. Pointer delivery and drawing
 * each need a fresh Layout, because handlers and game code may move or hide elements in between.
 * The list holds plain pointers into the scene, so it is emptied when the scene unloads. Canvases
 * and labels are held by plain pointer too, and leave through Remove.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace ms {

namespace {

// Scales canvas units to pixels and turns y over, as canvas y runs up and screen y runs down. With
// scale 2 and height 1080, canvas point (100, 40) lands at (200, 1080 - 80) = (200, 1000).
Mat4 CanvasToScreen(float scale, float screenHeight) {
    Mat4 m;
    m.m[0][0] = scale;
    m.m[1][1] = -scale;
    m.m[3][1] = screenHeight;
    return m;
}

Mat4 LocalMatrix(const Transform& t) { return Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale()); }

// Tests the determinant of the x and y part; an element scaled to zero on either axis has none and
// cannot be hit-tested.
bool Invertible(const Mat4& m) { return std::abs(m.m[0][0] * m.m[1][1] - m.m[1][0] * m.m[0][1]) > 1e-12f; }

}  // namespace

UiSystem::UiSystem(Engine& engine)
    : Subsystem(engine),
      render_(engine.Get<RenderSystem>()),
      fonts_(engine.log()),
      pointers_([this](Vec2 p) { return Raycast(p); }) {}

UiSystem::~UiSystem() = default;

Vec2 UiSystem::screenSize() const {
    return {static_cast<float>(render_.screenWidth()), static_cast<float>(render_.screenHeight())};
}

uint64_t UiSystem::Add(Canvas& canvas) {
    canvases_.push_back(&canvas);
    // Numbers start at 1 and are not handed out again after a Remove.
    return nextCanvas_++;
}

void UiSystem::Remove(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiSystem::Add(TextLabel& label) { labels_.push_back(&label); }

void UiSystem::Remove(TextLabel& label) { std::erase(labels_, &label); }

void UiSystem::Layout() {
    items_.clear();
    drawOrder_.clear();
    std::vector<Canvas*>& roots = rootCanvases_;
    roots.clear();
    // Canvases inside another canvas are not started from here; LayOutTree reaches them through
    // their parents.
    for (Canvas* c : canvases_)
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
    // Registration follows creation, so equal orders keep the order in which the canvases were made.
    // A stable insertion sort: a few canvases, and std::stable_sort would take a buffer every frame.
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t j = i; j > 0 && roots[j]->sortingOrder < roots[j - 1]->sortingOrder; --j)
            std::swap(roots[j], roots[j - 1]);
    const float screenHeight = screenSize().y;
    for (Canvas* c : roots) {
        const float scale = c->scaleFactor();
        const Vec2 size = c->size();
        const Rect r{0.0f, 0.0f, size.x, size.y};
        const Mat4 toScreen = CanvasToScreen(scale, screenHeight);
        Entity& e = c->entity();
        if (auto* rt = e.GetComponent<RectTransform>()) {
            // The returned rect is dropped: a root's rect is the canvas size with its corner at
            // the origin.
            rt->LayOut({});
            rt->SetCache(toScreen, r);
        }
        CollectGraphics(e, toScreen, r, scale);
        for (Transform* child : e.transform().children()) LayOutTree(child->entity(), r, toScreen, scale);
    }
}

void UiSystem::CollectGraphics(Entity& e, const Mat4& toScreen, const Rect& r, float scale) {
    const bool invertible = Invertible(toScreen);
    for (const auto& c : e.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        // A disabled graphic leaves out only itself. Its entity's children are still laid out,
        // unlike those of an inactive entity or a disabled inner canvas.
        if (!g || !g->enabled()) continue;
        // A flattened element keeps its place in the drawing order, with an identity matrix as a
        // filler that Raycast skips by the flag.
        items_.push_back({g, toScreen, invertible ? toScreen.InverseAffine() : Mat4{}, r, scale, invertible});
        drawOrder_.push_back(g);
    }
}

void UiSystem::LayOutTree(Entity& e, const Rect& parentRect, const Mat4& parentToScreen, float scale) {
    if (!e.activeSelf()) return;
    if (const Canvas* inner = e.GetComponent<Canvas>(); inner && !inner->enabled()) return;
    Rect r = parentRect;
    RectTransform* rt = e.GetComponent<RectTransform>();
    if (rt) {
        r = rt->LayOut(parentRect);
    } else {
        // Without a rect transform the entity passes its parent's rect on, restated from its own
        // origin. A parent rect from x 0 to 100 and a position of 30 give -30 to 70, which the
        // matrix below moves back to 0 to 100 when there is no rotation or scaling.
        Vec3 p = e.transform().localPosition();
        r.x -= p.x;
        r.y -= p.y;
    }
    // Read after LayOut, so whatever that does to the transform is already in the matrix.
    const Mat4 toScreen = parentToScreen * LocalMatrix(e.transform());
    if (rt) rt->SetCache(toScreen, r);
    CollectGraphics(e, toScreen, r, scale);
    for (Transform* child : e.transform().children()) LayOutTree(child->entity(), r, toScreen, scale);
}

Graphic* UiSystem::Raycast(Vec2 screen) const {
    // Later items are drawn over earlier ones, so the first hit from the back is the one on top.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        const Item& item = *it;
        // Handlers run between layouts and may hide what was laid out.
        if (!item.invertible || !item.graphic->raycastTarget || !item.graphic->IsActiveAndEnabled()) continue;
        // The point is taken into the element's own space, so a rotated element is still tested
        // against an upright rect.
        Vec2 local = item.fromScreen.MultiplyPoint({screen.x, screen.y, 0}).xy();
        if (item.rect.Contains(local)) return item.graphic;
    }
    return nullptr;
}

void UiSystem::BuildDrawList(DrawList& out) {
    for (const Item& item : items_) {
        if (!item.graphic->IsActiveAndEnabled()) continue;
        UiDrawContext context{out, item.toScreen, item.rect, item.scale, *this};
        item.graphic->DrawUi(context);
    }
}

bool UiSystem::ElementCenter(std::string_view path, Vec2& out, std::string* why) {
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    Entity* e = engine().scene().Find(path);
    if (!e) return fail("no entity at that path");
    if (!e->IsActiveInHierarchy()) return fail("the element is hidden");
    auto* rt = e->GetComponent<RectTransform>();
    if (!rt) return fail("the entity has no rect transform");
    bool onCanvas = false;
    // The walk goes on past the first canvas, because a disabled canvas further up hides the
    // element too. `out` is written only on success.
    for (Entity* up = e; up; up = up->transform().parent() ? &up->transform().parent()->entity() : nullptr)
        if (const Canvas* c = up->GetComponent<Canvas>()) {
            if (!c->enabled()) return fail("its canvas is switched off");
            onCanvas = true;
        }
    if (!onCanvas) return fail("the element is not on a canvas");
    out = rt->ScreenCenter();
    return true;
}

bool UiSystem::DeliverElementCommands() {
    std::vector<ElementCommand> commands = engine().input().TakeElementCommands();
    for (const ElementCommand& c : commands) {
        // Each path gets its own pointer number (0, 1, 2 and so on) and keeps it until the scene
        // unloads, so a script can hold several elements at once and release each by path.
        auto [it, added] = scriptPointers_.try_emplace(c.path, static_cast<int>(scriptPointers_.size()));
        const int id = it->second;
        // A release needs no position, so it works even if the element was hidden or moved after
        // the press.
        if (c.verb == "release") {
            if (!pointers_.IsDown(PointerKind::Script, id)) {
                engine().log().Write("Input script: release " + c.path + ": the element was not pressed");
                continue;
            }
            pointers_.Release(PointerKind::Script, id);
        } else {
            Vec2 at;
            std::string why;
            Layout();  // what an earlier command did may have moved the element
            if (!ElementCenter(c.path, at, &why)) {
                engine().log().Write("Input script: " + c.verb + " " + c.path + ": " + why);
                continue;
            }
            // Any verb but "release" presses; "click" also lets go at once, while other verbs
            // leave the pointer down.
            pointers_.Press(PointerKind::Script, id, PointerButton::Left, at);
            if (c.verb == "click") pointers_.Release(PointerKind::Script, id);
        }
    }
    // True even if every command failed, which costs the caller one spare layout.
    return !commands.empty();
}

void UiSystem::DeliverMouse() {
    const Input& in = engine().input();
    const Vec2 pos = in.mousePosition();
    bool buttons = false;
    for (int b = 0; b < 3; ++b) buttons |= in.GetMouseButton(b) || in.GetMouseButtonDown(b) || in.GetMouseButtonUp(b);
    // Until the mouse does something it is nowhere: a headless run's mouse at (0, 0) must not hover.
    if (!mouseSeen_ && pos == lastMouse_ && !buttons) return;
    mouseSeen_ = true;
    lastMouse_ = pos;
    // Release takes no position, so all three pointers are moved first. Buttons 0, 1 and 2 use the
    // ids -1, -2 and -3.
    for (int b = 0; b < 3; ++b) pointers_.Move(PointerKind::Mouse, -1 - b, pos);
    for (int b = 0; b < 3; ++b) {
        const int id = -1 - b;
        const auto button = static_cast<PointerButton>(b);
        const bool down = in.GetMouseButtonDown(b), up = in.GetMouseButtonUp(b), held = in.GetMouseButton(b);
        // With both edges in one frame, the held state tells their order: still held means the
        // press came last, not held means the release did.
        if (down && up && held) {  // up, then down again within the frame
            pointers_.Release(PointerKind::Mouse, id);
            pointers_.Press(PointerKind::Mouse, id, button, pos);
        } else if (down && up) {  // a click within the frame
            pointers_.Press(PointerKind::Mouse, id, button, pos);
            pointers_.Release(PointerKind::Mouse, id);
        } else if (down) {
            pointers_.Press(PointerKind::Mouse, id, button, pos);
        } else if (up) {
            pointers_.Release(PointerKind::Mouse, id);
        }
    }
}

void UiSystem::DeliverTouches() {
    // A copy: handlers do not touch the input, but the list must not move under the loop either way.
    const std::vector<Touch> touches = engine().input().touches();
    for (const Touch& t : touches) {
        // A finger that began and ended in the same frame gets a press and then a release; one
        // that only ended is first moved to its last position.
        if (t.began)
            pointers_.Press(PointerKind::Touch, t.id, PointerButton::Left, t.position);
        else
            pointers_.Move(PointerKind::Touch, t.id, t.position);
        if (t.ended) pointers_.Release(PointerKind::Touch, t.id);
    }
}

void UiSystem::BeginFrame() {
    Layout();
    // What the commands' handlers changed is laid out again before the real pointers look.
    if (DeliverElementCommands()) Layout();
    DeliverMouse();
    DeliverTouches();
}

void UiSystem::Animate(float) {
    // A copy (kept between frames): a label may come or go while another rebuilds.
    std::vector<TextLabel*>& labels = animatedLabels_;
    labels = labels_;
    for (TextLabel* label : labels) label->UpdateWorldMesh();
}

void UiSystem::Render() {
    RenderDevice* device = render_.device();
    if (!device) return;  // headless without drawing: nothing to lay out for
    // Game code has run since BeginFrame, so the earlier layout may be out of date.
    Layout();
    drawList_.Clear();
    BuildDrawList(drawList_);
    if (drawList_.triangleCount() == 0) return;
    device->SetViewport({0, 0, device->width(), device->height()});
    device->Draw(drawList_);
}

void UiSystem::OnSceneUnloading() {
    // Pointers are reset along with the path numbers, which start from 0 again; a press left over
    // under an old number would pass for another element's.
    pointers_.Reset();
    scriptPointers_.clear();
    items_.clear();
    drawOrder_.clear();
}

}  // namespace ms
