#pragma once
// The OpenGL device: OpenGL 3.3 core or OpenGL ES 3.0 through SDL's GL context, with a depth buffer, in a
// window or headless on the offscreen driver's EGL context. A frame's drawing is recorded and sent at the
// end (or when the frame is read) as one vertex buffer and one index buffer, one drawing call per run of
// batches with the same texture and blending.

#include <memory>
#include <string>

#include "platform/render/RenderDevice.h"

namespace ms {

/// Null, with the reason in `error`, when no context of that API can be made (`es`: OpenGL ES 3.0).
std::unique_ptr<RenderDevice> CreateGlDevice(const DeviceOptions& options, bool es, std::string* error);

}  // namespace ms
