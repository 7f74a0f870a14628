#pragma once
// The skeletons drawn and rigged in code.

#include "tools/skeleton_art/RigWriter.h"

namespace ms::art {

/// The player's marine: skins "LEFT" and "RIGHT"; animations "stand", "walk", "running", "padR", "padL",
/// "jump L", "jump R"; bones armRight/armLeft, handRight/handLeft, barrelBack*/muzzle* on each gun.
void BuildMarine(RigWriter& rig);
/// The alien walker of the match: one looping "walk".
void BuildAlien(RigWriter& rig);

}  // namespace ms::art
