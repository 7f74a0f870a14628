#pragma once
// The match's art, drawn in code and registered by name under "art/match/...": the platform tile (repeats
// across, 2 x 1 world units), the two mother ships (4 x 3 units, each facing the level's centre), bullets,
// the three gun pickups, the explosion, the off-screen arrow (points right), the touch controls, the panel
// and button backgrounds, three skies and the menu emblem. See MatchArt.cpp for each piece's size.

namespace ms {
class ArtLibrary;
}

namespace ms::match {

/// Adds the match's generators; each piece is drawn on its first use.
void RegisterMatchArt(ArtLibrary& art);

}  // namespace ms::match
