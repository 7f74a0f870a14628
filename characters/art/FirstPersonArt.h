#pragma once
// The first-person level's textures, drawn in code: floor tiles, brick walls, tower stone, platform
// plates, crates, the rope, the hit marker and the crosshair ("art/firstperson/..."). Every tiling
// texture wraps at its edges so repeated copies meet without a seam.

namespace ms {
class ArtLibrary;
}

namespace ms::characters {

void AddFirstPersonArt(ArtLibrary& art);

}  // namespace ms::characters
