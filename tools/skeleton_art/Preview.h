#pragma once
// A contact sheet of a skeleton file's animations, posed by the runtime and drawn with a small software
// rasteriser, so the art can be judged without the engine.

#include <string>

namespace ms::art {

/// Draws every animation of the skeleton at `frames` moments into a sheet (one row per animation and
/// skin); false with a reason on failure.
bool WritePreview(const std::string& skeletonFile, const std::string& outputPng, int frames, std::string* error);

}  // namespace ms::art
