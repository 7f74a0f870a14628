#pragma once
// The SDL window that both devices draw into: video started once for the process, a real window (F11
// toggles fullscreen, high-DPI) or a hidden one on the offscreen video driver for headless drawing.

#include <string>

struct SDL_Window;
union SDL_Event;

namespace ms {

class DeviceWindow {
public:
    /// `extraFlags` are SDL window flags (SDL_WINDOW_OPENGL for the GL device). On failure the window is
    /// null and `error` says why.
    DeviceWindow(bool headless, int width, int height, const std::string& title, bool resizable, unsigned extraFlags,
                 std::string* error);
    ~DeviceWindow();
    DeviceWindow(const DeviceWindow&) = delete;
    DeviceWindow& operator=(const DeviceWindow&) = delete;

    SDL_Window* get() const { return window_; }
    bool IsFullscreen() const;
    void SetFullscreen(bool on);
    /// Applies an F11 seen since the last call (the switch happens here, outside SDL's event code).
    void ApplyRequestedToggle();

    /// Starts video for the rest of the process; headless asks for the offscreen driver first.
    /// False (with SDL's reason in `error`) when video cannot start.
    static bool StartVideo(bool headless, std::string* error);

private:
    static int WatchEvents(void* self, SDL_Event* e);

    SDL_Window* window_ = nullptr;
    bool headless_ = false;
    bool toggleRequested_ = false;
};

}  // namespace ms
