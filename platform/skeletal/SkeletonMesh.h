#pragma once
// Writes a posed skeleton into a Mesh: one quad per slot that shows an attachment, in draw order, in the
// skeleton's space (world transforms must be up to date), UVs into the skeleton's one atlas.

#include "platform/render/Mesh.h"
#include "platform/skeletal/Skeleton.h"

namespace ms {

/// Rewrites `mesh` in place; once its buffers have grown to the skeleton's size, nothing is allocated.
void BuildSkeletonMesh(const Skeleton& skeleton, Mesh& mesh);

}  // namespace ms
