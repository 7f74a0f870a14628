#pragma once
// The utility kit's art, drawn in code: spent shells, blood, the muzzle flash, dirt puffs, bits of ground,
// and the Kit gallery's floor, dummy, turret, spinning coin and panel icons. Sheets are rows of square
// cells; `SheetFrames` gives their frame table for a mesh particle system.

#include <string>
#include <vector>

#include "platform/kit/MeshParticleSystem.h"

namespace ms {

class ArtLibrary;

namespace kit::art {

inline constexpr const char* kShell = "art/kit/shell";  ///< 48 x 20, one frame
inline constexpr const char* kBlood = "art/kit/blood";  ///< 4 cells of 64: a drop, then 3 splats
inline constexpr int kBloodCells = 4;
inline constexpr const char* kMuzzleFlash = "art/kit/muzzle-flash";  ///< 128 x 128, firing along +x
inline constexpr const char* kDirt = "art/kit/dirt";                 ///< 9 cells of 64: a puff, last one empty
inline constexpr int kDirtCells = 9;
inline constexpr const char* kGroundBits = "art/kit/ground-bits";  ///< 4 cells of 32: pebbles, tuft, leaf
inline constexpr int kGroundBitCells = 4;
inline constexpr const char* kFloor = "art/kit/floor";    ///< 128 x 128, tiles seamlessly
inline constexpr const char* kDummy = "art/kit/dummy";    ///< a training dummy, 96 x 128
inline constexpr const char* kTurret = "art/kit/turret";  ///< a gun seen from above, firing along +x
inline constexpr const char* kStreak = "art/kit/streak";  ///< 16 x 128, a shot's glowing line along y
inline constexpr int kCoinFrames = 8;                     ///< "art/kit/coin-0" ... "art/kit/coin-7"

std::string CoinFrame(int index);
/// The frame table of a row of `cells` square cells `cellSize` pixels wide.
std::vector<MeshParticleFrame> SheetFrames(int cells, float cellSize);

void AddKitArt(ArtLibrary& art);

}  // namespace kit::art
}  // namespace ms
