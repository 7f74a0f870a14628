#pragma once
// The art of the Gallery demo scene and the three skies, drawn in code: "art/gallery/card" (a white card
// that renderers colour), "art/gallery/ship", "art/gallery/bricks" (tiles seamlessly), "art/gallery/
// stripes", "art/gallery/marker", and "art/sky/day", "art/sky/dusk", "art/sky/night" (vertical gradients
// for the scene's sky material).

namespace ms {

class ArtLibrary;

void AddGalleryArt(ArtLibrary& art);

}  // namespace ms
