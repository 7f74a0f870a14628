#pragma once
// The UI module's part of the frame. At the start of a frame it lays out every canvas and delivers
// pointer events: the input script's element commands, then the mouse, then touch fingers. Before the
// late frame it refreshes world labels; in the Render hook (after the world's) it lays out again and
// draws the canvases over the world. It owns the fonts and the registry of named actions.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/render/DrawList.h"
#include "platform/ui/ActionRegistry.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/PointerInput.h"

namespace ms {

class Canvas;
class Entity;
class Graphic;
class RectTransform;
class RenderSystem;
class TextLabel;

class UiSystem final : public Subsystem {
public:
    /// The render module must be installed first (Engine::Get reports it otherwise).
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    FontLibrary& fonts() { return fonts_; }
    ActionRegistry& actions() { return actions_; }
    const ActionRegistry& actions() const { return actions_; }
    PointerInput& pointers() { return pointers_; }

    /// The screen in pixels: the render system's (the device's size, else the configured size).
    Vec2 screenSize() const;

    /// Lays out every shown canvas: rects, screen matrices, and the order of drawing and hit-testing.
    void Layout();
    /// The top-most graphic that catches pointers at a screen point (as of the last layout), or nullptr.
    Graphic* Raycast(Vec2 screen) const;
    /// True when a screen point is over UI that catches pointers: game code that acts on raw clicks
    /// (aiming with the mouse) asks this so that a click on a button does not also fire.
    bool IsPointerOverUi(Vec2 screen) const { return Raycast(screen) != nullptr; }
    /// Appends the triangles of every shown canvas, back to front (after Layout).
    void BuildDrawList(DrawList& out);
    /// Graphics in drawing order as of the last layout (for tests and tools).
    const std::vector<Graphic*>& drawOrder() const { return drawOrder_; }
    /// The centre of an element on screen, by entity path; false (with the reason) when the entity is
    /// missing, hidden or not on a shown canvas.
    bool ElementCenter(std::string_view path, Vec2& out, std::string* why = nullptr);

    // Components register themselves.
    uint64_t Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    void Add(TextLabel& label);
    void Remove(TextLabel& label);

    void BeginFrame() override;
    void Animate(float dt) override;
    void Render() override;
    void OnSceneUnloading() override;

private:
    struct Item {
        Graphic* graphic;
        Mat4 toScreen;
        Mat4 fromScreen;
        Rect rect;
        float scale;
        bool invertible;
    };
    void LayOutTree(Entity& entity, const Rect& parentRect, const Mat4& parentToScreen, float scale);
    void CollectGraphics(Entity& entity, const Mat4& toScreen, const Rect& rect, float scale);
    bool DeliverElementCommands();
    void DeliverMouse();
    void DeliverTouches();

    RenderSystem& render_;
    FontLibrary fonts_;
    ActionRegistry actions_;
    PointerInput pointers_;
    std::vector<Canvas*> canvases_;
    std::vector<TextLabel*> labels_;
    std::vector<Item> items_;
    std::vector<Graphic*> drawOrder_;
    std::vector<Canvas*> rootCanvases_;  ///< the layout's, kept from frame to frame
    std::vector<TextLabel*> animatedLabels_;
    std::map<std::string, int, std::less<>> scriptPointers_;  ///< the input script's pointer per element path
    DrawList drawList_;
    uint64_t nextCanvas_ = 1;
    Vec2 lastMouse_{};
    bool mouseSeen_ = false;
};

}  // namespace ms
