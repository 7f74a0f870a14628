#include "platform/render/DeviceWindow.h"

#include <SDL.h>

namespace ms {
namespace {

// Video stays up for the rest of the process, with the OpenGL library loaded: unloading Mesa loses (and
// leaks) its driver state, and starting it again costs about 100 ms for every device, which tests open
// many times. Returns false when video cannot start.
bool StartVideoForGood() {
    static bool started = [] {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        SDL_GL_LoadLibrary(nullptr);  // a failure here only means the device cannot be OpenGL
        return true;
    }();
    return started && SDL_WasInit(SDL_INIT_VIDEO);
}

}  // namespace

bool DeviceWindow::StartVideo(bool headless, std::string* error) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // The offscreen driver gives OpenGL without a display; the hint is taken back at once so that
        // nothing else started later inherits it.
        if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        StartVideoForGood();
        if (headless) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (error) *error = std::string("cannot start video: ") + SDL_GetError();
    return false;
}

DeviceWindow::DeviceWindow(bool headless, int width, int height, const std::string& title, bool resizable,
                           unsigned extraFlags, std::string* error)
    : headless_(headless) {
    if (!StartVideo(headless, error)) return;
    if (headless) {
        window_ = SDL_CreateWindow(title.c_str(), 0, 0, width, height, SDL_WINDOW_HIDDEN | extraFlags);
    } else {
        Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (resizable ? SDL_WINDOW_RESIZABLE : 0) | extraFlags;
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    }
    if (!window_) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return;
    }
    if (!headless) SDL_AddEventWatch(&DeviceWindow::WatchEvents, this);
}

DeviceWindow::~DeviceWindow() {
    if (!window_) return;
    if (!headless_) SDL_DelEventWatch(&DeviceWindow::WatchEvents, this);
    SDL_DestroyWindow(window_);
}

// F11 arrives through whoever pumps the events (the input module); the watch only notes it.
int SDLCALL DeviceWindow::WatchEvents(void* self, SDL_Event* e) {
    auto* window = static_cast<DeviceWindow*>(self);
    if (e->type == SDL_KEYDOWN && e->key.keysym.scancode == SDL_SCANCODE_F11 && !e->key.repeat)
        window->toggleRequested_ = true;
    return 0;
}

bool DeviceWindow::IsFullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void DeviceWindow::SetFullscreen(bool on) {
    if (!window_ || headless_) return;
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void DeviceWindow::ApplyRequestedToggle() {
    if (!toggleRequested_) return;
    toggleRequested_ = false;
    SetFullscreen(!IsFullscreen());
}

}  // namespace ms
