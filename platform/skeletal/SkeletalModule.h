#pragma once
// Installs skeletal animation into an engine: the subsystem, the component types "SkeletalAnimation" and
// "BoneFollower", the demo behaviours "SkeletonDemo" and "SkeletonPatrol", and the loader of skeleton data files (errors go to the engine's log with file and field).

namespace ms {

class Engine;

void InstallSkeletal(Engine& engine);

}  // namespace ms
