#pragma once
// The drawing target: a real window (resizable, F11 toggles fullscreen, high-DPI, vsync) or a headless
// target of the same size that draws exactly like the window, so screenshots of headless runs show the
// truth. Sizes and viewports are in output pixels (on a high-DPI screen, more than window points).

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/Image.h"

namespace ms {

struct DeviceOptions {
    bool headless = false;
    int width = 1280;
    int height = 720;
    std::string title = "Mothership";
    bool vsync = true;
    bool resizable = true;
    /// Receives one line per drawing problem (a texture too large for the card, a refused call).
    std::function<void(const std::string&)> log;
};

struct PixelRect {
    int x = 0;
    int y = 0;  ///< from the top
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

class RenderDevice {
public:
    /// Opens the window or the headless target; on failure returns nullptr and says why in `error`.
    /// Headless uses the offscreen video driver's OpenGL renderer (it samples rotated textures correctly)
    /// and falls back to the software renderer, with a note in `note`, where OpenGL is missing.
    static std::unique_ptr<RenderDevice> Create(const DeviceOptions& options, std::string* error = nullptr,
                                                std::string* note = nullptr);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    bool IsHeadless() const;
    /// The renderer in use: "opengl", "software", ...
    std::string backendName() const;
    int width() const;
    int height() const;
    bool IsFullscreen() const;
    void SetFullscreen(bool on);

    /// Starts a frame: picks up size changes, applies F11 (seen in the events whoever reads them) and
    /// clears the whole target to black.
    void BeginFrame();
    /// Limits drawing and clearing to a part of the target (camera viewports).
    void SetViewport(const PixelRect& rect);
    void Clear(Color color);
    /// Draws each batch with one call, in order, alpha-blended.
    void Draw(const DrawList& list);
    /// Ends the frame: keeps a copy of it when `SetKeepFrames` is on, then shows it (windowed).
    void EndFrame();

    /// With keeping on, every frame is copied before it is shown, so `LastFrame` works in a window too.
    void SetKeepFrames(bool keep);
    /// The last finished frame, top row first. Headless it is always there; in a window only with keeping
    /// on (otherwise the shown frame is gone and this reads what has been drawn of the next one).
    Image LastFrame() const;

    struct Impl;

private:
    explicit RenderDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace ms
