#include "platform/bodyparts/BodyPartsModule.h"

#include "platform/bodyparts/BodyPartSystem.h"
#include "platform/bodyparts/EffectLifetime.h"
#include "platform/bodyparts/EnemyBase.h"
#include "platform/bodyparts/FlyingUnitBody.h"
#include "platform/bodyparts/GameAssets.h"
#include "platform/bodyparts/KitEnemy.h"
#include "platform/bodyparts/UnitLibraryLoader.h"
#include "platform/core/Engine.h"

namespace ms {

void InstallBodyParts(Engine& engine) {
    engine.AddSubsystem<BodyPartSystem>();
    TypeRegistry& types = engine.types();
    types.Register<EnemyBase>("EnemyBase");
    types.Register<KitEnemy>("KitEnemy");
    types.Register<GameAssets>("GameAssets");
    types.Register<FlyingUnitBody>("FlyingUnitBody");
    types.Register<EffectLifetime>("EffectLifetime");
    engine.assets().RegisterLoader<UnitLibrary>([](const std::string& path, AssetCache& cache) {
        std::filesystem::path file = cache.Resolve(path);
        if (file.empty()) {
            cache.log().Write(path + ": not inside the assets folder");
            return std::shared_ptr<UnitLibrary>();
        }
        UnitLibraryLoadResult result = LoadUnitLibraryFile(file, path);
        if (!result) cache.log().Write(result.error);
        return result.library;
    });
}

}  // namespace ms
