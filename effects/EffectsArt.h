#pragma once
// The effects' art, drawn in code: the tracer's strip of four flicker frames (16 x 256 pixels each, side
// by side) and a boot print.

namespace ms {
class ArtLibrary;
}

namespace ms::effects {

inline constexpr const char* kTracerArt = "art/effects/tracer";
inline constexpr const char* kFootprintArt = "art/effects/footprint";

void AddEffectsArt(ArtLibrary& art);

}  // namespace ms::effects
