/*
 * Translates SDL events into calls on the engine's Input once per frame. BeginFrame empties the
 * queue, converting mouse and finger positions to output pixels on the way. Stick positions are
 * remembered in Impl and passed on after the queue is empty, since SDL reports an axis when it
 * changes and not while it is held. The cursor lock goes the other way: Input holds the wish and
 * BeginFrame applies it to SDL last. The constructor sets its hints before it starts SDL's
 * subsystems, and the destructor quits them if that start succeeded.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace ms {

namespace {

// Scancodes name physical key positions, so a key keeps its place on other keyboard layouts. The
// three ranges rely on Key listing A to Z, Num1 to Num9 and F1 to F12 without gaps in SDL's order:
// SDL_SCANCODE_C is two past A and becomes Key::A + 2. SDL puts 0 after 9, so it is handled in the
// switch.
Key FromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Enter;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_AC_BACK: return Key::Back;
        default: return Key::Unknown;
    }
}

/// Controller buttons stand in for the keys a desktop player would press.
Key FromControllerButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return Key::Space;
        case SDL_CONTROLLER_BUTTON_X:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::J;
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_BACK: return Key::Escape;
        default: return Key::Unknown;
    }
}

// Below this a stick reads as centred: worn sticks rest a little off zero.
constexpr float kStickDeadZone = 0.2f;

float StickAxis(Sint16 raw) {
    // The lowest raw value, -32768, divides to slightly below -1, hence the clamp.
    float v = std::clamp(raw / 32767.0f, -1.0f, 1.0f);
    if (std::abs(v) < kStickDeadZone) return 0.0f;
    // Stretches what is left beyond the dead zone back to 0..1, so the value grows from zero at
    // the edge instead of jumping to 0.2. A reading of 0.6 becomes 0.4 / 0.8 = 0.5, and a full
    // push stays 1.
    return std::copysign((std::abs(v) - kStickDeadZone) / (1.0f - kStickDeadZone), v);
}

// The window's size in output pixels: the OpenGL device's drawable, or SDL's renderer's output.
bool OutputPixels(SDL_Window* window, int& w, int& h) {
    // Zeroed first, so a window with neither a renderer nor OpenGL returns false. The renderer is
    // asked first because a window it draws to may carry the OpenGL flag as well.
    w = h = 0;
    if (SDL_Renderer* r = SDL_GetRenderer(window))
        SDL_GetRendererOutputSize(r, &w, &h);
    else if (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)
        SDL_GL_GetDrawableSize(window, &w, &h);
    return w > 0 && h > 0;
}

}  // namespace

struct SdlInputSource::Impl {
    SDL_GameController* controller = nullptr;
    // True when the constructor's own SDL_InitSubSystem call succeeded, so the destructor makes a
    // matching quit and leaves SDL alone otherwise.
    bool startedEvents = false;
    // Raw values from the last axis events, kept across frames.
    Sint16 stickX = 0;
    Sint16 stickY = 0;

    /// Window points to output pixels: on high-DPI screens the renderer has more pixels than points.
    static Vec2 Scale(Uint32 windowId) {
        SDL_Window* window = SDL_GetWindowFromID(windowId);
        if (!window) return {1, 1};
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &w, &h);
        // Guards the division below. A window of 800x600 points with 1600x1200 pixels gives {2,
        // 2}; when a size can't be had, positions pass through unscaled.
        if (w <= 0 || h <= 0 || !OutputPixels(window, pw, ph)) return {1, 1};
        return {static_cast<float>(pw) / static_cast<float>(w), static_cast<float>(ph) / static_cast<float>(h)};
    }
    static Vec2 OutputSize(Uint32 windowId) {
        // A touch event may carry no window id; then the window under the mouse is used, and after
        // that the one with keyboard focus.
        SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : SDL_GetMouseFocus();
        if (!window) window = SDL_GetKeyboardFocus();
        int pw = 0, ph = 0;
        if (!window || !OutputPixels(window, pw, ph)) return {1280, 720};
        return {static_cast<float>(pw), static_cast<float>(ph)};
    }
};

SdlInputSource::SdlInputSource(Engine& engine) : Subsystem(engine), impl_(std::make_unique<Impl>()) {
    // Touches arrive as fingers; the mouse events SDL would synthesise from them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Makes Android's back button arrive as SDL_SCANCODE_AC_BACK, which becomes Key::Back, instead
    // of letting the system act on it.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (!SDL_WasInit(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER))
        impl_->startedEvents = SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) == 0;
}

SdlInputSource::~SdlInputSource() {
    // Closed before the controller subsystem is shut down below.
    if (impl_->controller) SDL_GameControllerClose(impl_->controller);
    if (impl_->startedEvents) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void SdlInputSource::BeginFrame() {
    Input& input = engine().input();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: engine().RequestQuit(); break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_TERMINATING:
                // Phones may kill a backgrounded app without another word: keep the scores now.
                engine().prefs().Save();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Releases made while another window has the focus may not arrive here, so
                    // held input is dropped now instead of staying down.
                    input.ReleaseAll();
                    input.ReleaseCursor();
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is ignored for key state but not for the paste below, so holding the
                // shortcut pastes again. The paste looks at the key's symbol rather than its
                // scancode, so it follows the letter V on the current layout. KMOD_GUI covers the
                // Command key.
                if (!e.key.repeat) input.SetKey(FromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
                // A paste arrives as typed text, so a text field needs no clipboard of its own.
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_v &&
                    (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) && SDL_HasClipboardText()) {
                    char* pasted = SDL_GetClipboardText();
                    if (pasted) input.AddTypedText(pasted);
                    // SDL allocates the clipboard copy and leaves freeing it to the caller; a null
                    // pointer is fine here.
                    SDL_free(pasted);
                }
                break;
            case SDL_TEXTINPUT: input.AddTypedText(e.text.text); break;
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Vec2 s = Impl::Scale(e.motion.windowID);
                // In relative mode the cursor is held, so the movement carries the information and
                // the position does not.
                if (SDL_GetRelativeMouseMode())
                    input.AddMouseMotion({e.motion.xrel * s.x, e.motion.yrel * s.y});
                else
                    input.SetMousePosition({e.motion.x * s.x, e.motion.y * s.y});
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                Vec2 s = Impl::Scale(e.button.windowID);
                // The position is set before the button, so a press lands where it happened even
                // without a motion event just before it.
                input.SetMousePosition({e.button.x * s.x, e.button.y * s.y});
                // SDL numbers left, middle and right 1, 2 and 3; here they are 0, 2 and 1. Other
                // buttons become -1.
                int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                             : e.button.button == SDL_BUTTON_RIGHT  ? 1
                             : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                    : -1;
                input.SetMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_MOUSEWHEEL: input.AddScroll(static_cast<float>(e.wheel.y)); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                Vec2 size = Impl::OutputSize(e.tfinger.windowID);
                // SDL gives finger positions as fractions of the window: x = 0.5 on an output 1920
                // pixels wide is 960.
                Vec2 p{e.tfinger.x * size.x, e.tfinger.y * size.y};
                // Finger ids are 64-bit and unique per touch; the low bits keep them apart on every device.
                int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
                if (e.type == SDL_FINGERDOWN)
                    input.TouchDown(id, p);
                else if (e.type == SDL_FINGERMOTION)
                    input.TouchMove(id, p);
                else
                    input.TouchUp(id);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // The first controller is kept and later ones are ignored while it is open. In
                // this event `which` is a device index; in the removal event it is an instance id,
                // which is why the removal case looks up the id of the open controller.
                if (!impl_->controller) impl_->controller = SDL_GameControllerOpen(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (impl_->controller &&
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(impl_->controller)) == e.cdevice.which) {
                    SDL_GameControllerClose(impl_->controller);
                    impl_->controller = nullptr;
                    // No more axis events come from a removed controller, so a stick that was
                    // tilted would go on steering.
                    impl_->stickX = impl_->stickY = 0;
                }
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) impl_->stickX = e.caxis.value;
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) impl_->stickY = e.caxis.value;
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                input.SetKey(FromControllerButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            default: break;
        }
    }
    // Screen y grows downwards, the stick's y is up.
    input.SetGamepadStick({StickAxis(impl_->stickX), -StickAxis(impl_->stickY)});
    // A locked cursor is SDL's relative mouse mode: hidden, held in the window, reporting movement only.
    const bool relative = input.IsCursorLocked();
    // SDL is called just when the mode differs from the wish. The events above were read under the
    // old mode, so a change affects the motion read in the next frame.
    if ((SDL_GetRelativeMouseMode() == SDL_TRUE) != relative) SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
}

}  // namespace ms
