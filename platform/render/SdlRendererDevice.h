#pragma once
// The fallback device: SDL's own 2D renderer (its OpenGL renderer, else software drawing into a surface).
// It draws 2D lists only; 3D lists are left out.

#include <memory>
#include <string>

#include "platform/render/RenderDevice.h"

namespace ms {

/// Null, with SDL's reason in `error`, when not even a software renderer can be made. A headless
/// software fallback says so in `note` (it drops the last texel column of rotated quads).
std::unique_ptr<RenderDevice> CreateSdlRendererDevice(const DeviceOptions& options, std::string* error,
                                                      std::string* note);

}  // namespace ms
