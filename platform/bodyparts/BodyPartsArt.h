#pragma once
// The kit's effect art, drawn in code when first used: "art/bodyparts/impact" (the burst where a strike
// lands), "art/bodyparts/slash" (a sword's arc) and "art/bodyparts/panel" (a soft rounded backdrop, 10 x 10
// world units, for demo scenes to tint and scale).

namespace ms {

class ArtLibrary;

void AddBodyPartsArt(ArtLibrary& art);

}  // namespace ms
