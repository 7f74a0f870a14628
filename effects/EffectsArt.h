#pragma once
// The effects' art, drawn in code: the tracer's strip of four flicker frames (16 x 256 pixels each, side
// by side) in two weights, and a boot print.

namespace ms {
class ArtLibrary;
}

namespace ms::effects {

inline constexpr const char* kTracerArt = "art/effects/tracer";
/// The same strip with a one-texel core and no glow, for scenes drawn about ten times smaller than the
/// sandbox's (the match's level), where the 6-unit quad would otherwise be a wide band of light.
inline constexpr const char* kFineTracerArt = "art/effects/tracer-fine";
inline constexpr const char* kFootprintArt = "art/effects/footprint";

void AddEffectsArt(ArtLibrary& art);

}  // namespace ms::effects
