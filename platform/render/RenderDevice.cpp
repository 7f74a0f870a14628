/*
 * Turns a device name into a kind and creates a device of that kind. A kind asked for by name is
 * tried alone, with no fallback; Auto tries OpenGL, OpenGL ES and SDL's renderer in turn and
 * returns the first that can be made.
 */
#include "platform/render/RenderDevice.h"

#include "platform/render/GlDevice.h"
#include "platform/render/SdlRendererDevice.h"

namespace ms {

// Matching is exact and case-sensitive; an unknown name leaves `kind` unchanged.
bool ParseDeviceKind(const std::string& name, DeviceKind& kind) {
    if (name == "auto")
        kind = DeviceKind::Auto;
    else if (name == "gl")
        kind = DeviceKind::OpenGL;
    else if (name == "gles")
        kind = DeviceKind::OpenGLES;
    else if (name == "sdl")
        kind = DeviceKind::SdlRenderer;
    else
        return false;
    return true;
}

std::unique_ptr<RenderDevice> RenderDevice::Create(const DeviceOptions& options, std::string* error,
                                                   std::string* note) {
    switch (options.kind) {
        case DeviceKind::OpenGL: return CreateGlDevice(options, false, error);
        case DeviceKind::OpenGLES: return CreateGlDevice(options, true, error);
        case DeviceKind::SdlRenderer: return CreateSdlRendererDevice(options, error, note);
        case DeviceKind::Auto: break;
    }
    // Desktops have OpenGL 3.3 core, phones OpenGL ES 3.0; where neither context can be made (an old
    // driver, a remote desktop), SDL's renderer still draws the 2D game.
    std::string whyGl, whyEs;
    // Failure reasons go to local strings, so a failed OpenGL attempt does not fill the caller's
    // `error` when a later one succeeds.
    if (auto device = CreateGlDevice(options, false, &whyGl)) return device;
    if (auto device = CreateGlDevice(options, true, &whyEs)) return device;
    std::string fallbackNote;
    // The renderer's own note is kept apart so that it can follow the OpenGL reasons.
    auto device = CreateSdlRendererDevice(options, error, &fallbackNote);
    if (device && note) {
        *note = "no OpenGL 3.3 or OpenGL ES 3.0 (" + whyGl + "; " + whyEs + "): drawing with SDL's renderer, " +
                "which draws 2D only";
        if (!fallbackNote.empty()) *note += "; " + fallbackNote;
    }
    return device;
}

}  // namespace ms
