#pragma once
// The melee fighters' effects, drawn in code: the sword slash's five frames ("art/characters/slash0" to
// "slash4"), an arc that sweeps up from below the blade's path and fades, 14 world units across.

namespace ms {
class ArtLibrary;
}

namespace ms::characters {

inline constexpr int kSlashFrameCount = 5;

void AddBrawlerArt(ArtLibrary& art);

}  // namespace ms::characters
