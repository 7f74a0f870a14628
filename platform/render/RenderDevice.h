#pragma once
// The drawing target: a real window (resizable, F11 toggles fullscreen, high-DPI, vsync) or a headless
// target of the same size that draws exactly like the window, so screenshots of headless runs show the
// truth. Sizes and viewports are in output pixels (on a high-DPI screen, more than window points).
// Two devices stand behind this face: OpenGL 3.3 core / OpenGL ES 3.0 with a depth buffer (2D and 3D),
// and SDL's own renderer, the fallback where no GL context can be made (2D only).

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawList3D.h"
#include "platform/render/Image.h"

namespace ms {

/// Which device to open. Auto: OpenGL 3.3 core, else OpenGL ES 3.0, else SDL's renderer.
enum class DeviceKind { Auto, OpenGL, OpenGLES, SdlRenderer };

struct DeviceOptions {
    bool headless = false;
    int width = 1280;
    int height = 720;
    std::string title = "Mothership";
    bool vsync = true;
    bool resizable = true;
    DeviceKind kind = DeviceKind::Auto;
    /// Receives one line per drawing problem (a texture too large for the card, a refused call).
    std::function<void(const std::string&)> log;
};

/// "auto", "gl", "gles" or "sdl" (as the command line takes it); false for anything else.
bool ParseDeviceKind(const std::string& name, DeviceKind& kind);

struct PixelRect {
    int x = 0;
    int y = 0;  ///< from the top
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

/// What the device sent to the graphics driver in the last finished frame.
struct DeviceStats {
    int drawCalls = 0;
    int vertexUploads = 0;  ///< vertex buffers filled (the GL device fills one per flush)
    size_t triangles = 0;
};

class RenderDevice {
public:
    /// Opens the window or the headless target; on failure returns nullptr and says why in `error`.
    /// Headless uses the offscreen video driver's OpenGL. Where a GL context cannot be made, Auto falls
    /// back to SDL's renderer (its own OpenGL, else software) with the reason in `note`.
    static std::unique_ptr<RenderDevice> Create(const DeviceOptions& options, std::string* error = nullptr,
                                                std::string* note = nullptr);
    virtual ~RenderDevice() = default;
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    bool IsHeadless() const { return options_.headless; }
    /// The device in use: "opengl", "opengles", or "sdl-" and SDL's renderer ("sdl-opengl", "sdl-software").
    virtual std::string backendName() const = 0;
    /// Whether `Draw3D` draws: true for the GL device.
    virtual bool CanDraw3D() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool IsFullscreen() const = 0;
    virtual void SetFullscreen(bool on) = 0;

    /// Starts a frame: picks up size changes, applies F11 (seen in the events whoever reads them) and
    /// clears the whole target to black.
    virtual void BeginFrame() = 0;
    /// Limits drawing and clearing to a part of the target (camera viewports).
    virtual void SetViewport(const PixelRect& rect) = 0;
    /// Fills the viewport with a colour (and, with depth, resets its depth).
    virtual void Clear(Color color) = 0;
    /// Resets the depth of the viewport only, so that a camera's 3D drawing ignores what came before.
    virtual void ClearDepth() = 0;
    /// Draws the batches in order, alpha-blended (or added), without depth.
    virtual void Draw(const DrawList& list) = 0;
    /// Draws sorted 3D batches (see DrawList3D::Sort) into the viewport with depth; nothing where
    /// `CanDraw3D()` is false.
    virtual void Draw3D(const DrawList3D& list) = 0;
    /// Ends the frame: keeps a copy of it when `SetKeepFrames` is on, then shows it (windowed).
    virtual void EndFrame() = 0;

    /// With keeping on, every frame is copied before it is shown, so `LastFrame` works in a window too.
    void SetKeepFrames(bool keep) {
        keepFrames_ = keep;
        if (!keep) haveKept_ = false;
    }
    /// The last finished frame, top row first. Headless it is always there; in a window only with keeping
    /// on (otherwise the shown frame is gone and this reads what has been drawn of the next one).
    Image LastFrame() {
        Image out;
        ReadLastFrame(out);
        return out;
    }
    /// The same into `into`, reusing its storage.
    void ReadLastFrame(Image& into) {
        if (haveKept_) {
            into = kept_;
            return;
        }
        Read(into);
    }

    const DeviceStats& lastFrameStats() const { return lastStats_; }

protected:
    explicit RenderDevice(DeviceOptions options) : options_(std::move(options)) {}
    /// Reads the whole target as drawn so far, top row first, into `out` (reshaped to the target's size).
    virtual void Read(Image& out) = 0;
    /// For EndFrame: keeps a copy of the finished frame when asked to.
    void KeepFrameIfAsked() {
        if (!keepFrames_) return;
        Read(kept_);
        haveKept_ = true;
    }
    void Log(const std::string& line) const {
        if (options_.log) options_.log(line);
    }
    const DeviceOptions& options() const { return options_; }
    /// Counts of the frame being drawn; EndFrame hands them to `lastFrameStats` with `FinishStats`.
    DeviceStats& stats() { return stats_; }
    void FinishStats() { lastStats_ = std::exchange(stats_, {}); }

private:
    DeviceStats stats_;
    DeviceStats lastStats_;
    DeviceOptions options_;
    bool keepFrames_ = false;
    bool haveKept_ = false;
    Image kept_;
};

}  // namespace ms
