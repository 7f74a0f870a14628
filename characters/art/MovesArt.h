#pragma once
// The art of the "Platformer" and "ClickToMove" scenes, drawn in code: a grass-topped ground tile, its earth
// fill and plain earth, a spikes strip and a darkening shade for the pit, a sky, a click marker ring and its centre dot, a paved
// floor tile and a soft shadow ("art/moves/..."). The ground tiles wrap left to right so rows of them meet
// without a seam.

namespace ms {
class ArtLibrary;
}

namespace ms::characters {

void AddMovesArt(ArtLibrary& art);

}  // namespace ms::characters
