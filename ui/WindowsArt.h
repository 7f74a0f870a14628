#pragma once
// The Windows scene's icons, drawn in code: the unit's stats and orders (sword, boot, heart, flag,
// shield, axe) and the six items of the item window, all 64 x 64 pixels on transparent ground.

namespace ms {

class ArtLibrary;

/// Adds "art/windows/<name>" for the stat, order and item icons.
void AddWindowsArt(ArtLibrary& art);

}  // namespace ms
