#pragma once
// The match's three space skies, 1024 x 512 opaque pictures that the sky material stretches over the
// screen: 0 a deep blue nebula, 1 a red and orange dusk with a ringed planet, 2 a green aurora over a ridge.

#include "platform/render/Image.h"

namespace ms::match {

inline constexpr int kSkyCount = 3;

/// Draws sky `index` (0 to kSkyCount - 1); any other index gives an empty image.
Image DrawSky(int index);

}  // namespace ms::match
