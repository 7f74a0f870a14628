/*
 * Hooks skeletal animation into an engine: the per-frame subsystem, the component types under
 * their names, and a loader that turns an asset path into shared skeleton data.
 */
#include "platform/skeletal/SkeletalModule.h"

#include "platform/core/Engine.h"
#include "platform/skeletal/BoneFollower.h"
#include "platform/skeletal/SkeletalAnimation.h"
#include "platform/skeletal/SkeletalSystem.h"
#include "platform/skeletal/SkeletonDemo.h"
#include "platform/skeletal/SkeletonLoader.h"
#include "platform/skeletal/SkeletonPatrol.h"

namespace ms {

void InstallSkeletal(Engine& engine) {
    engine.AddSubsystem<SkeletalSystem>();
    engine.types().Register<SkeletalAnimation>("SkeletalAnimation");
    engine.types().Register<BoneFollower>("BoneFollower");
    engine.types().Register<SkeletonDemo>("SkeletonDemo");
    engine.types().Register<SkeletonPatrol>("SkeletonPatrol");
    engine.assets().RegisterLoader<SkeletonData>([](const std::string& path, AssetCache& cache) {
        std::filesystem::path file = cache.Resolve(path);
        if (file.empty()) {
            cache.log().Write(path + ": not inside the assets folder");
            return std::shared_ptr<SkeletonData>();
        }
        // The resolved file is what gets opened, while the path as it was asked for goes along for
        // messages and for placing the atlas picture. A failed load is logged and yields null.
        SkeletonLoadResult result = LoadSkeletonFile(file, path);
        if (!result) cache.log().Write(result.error);
        return result.data;
    });
}

}  // namespace ms
