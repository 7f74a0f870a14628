/*
 * Connects the kit to an engine: the subsystem that updates kit objects, the component types by
 * name, the effect art and the loader for UnitLibrary. The loader is what
 * BodyPartSystem::library() reaches through the asset cache on first use, so no animation data is
 * read here.
 */
#include "platform/bodyparts/BodyPartsModule.h"

#include "platform/bodyparts/BodyPartSystem.h"
#include "platform/bodyparts/BodyPartsArt.h"
#include "platform/bodyparts/BrawlerDemo.h"
#include "platform/bodyparts/EffectLifetime.h"
#include "platform/bodyparts/EnemyBase.h"
#include "platform/bodyparts/FlyingUnitBody.h"
#include "platform/bodyparts/GameAssets.h"
#include "platform/bodyparts/KitEnemy.h"
#include "platform/bodyparts/KitEnemySpawner.h"
#include "platform/bodyparts/UnitLibraryLoader.h"
#include "platform/bodyparts/UnitShowcase.h"
#include "platform/bodyparts/WeaponShowcase.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace ms {

void InstallBodyParts(Engine& engine) {
    engine.AddSubsystem<BodyPartSystem>();
    TypeRegistry& types = engine.types();
    types.Register<EnemyBase>("EnemyBase");
    types.Register<KitEnemy>("KitEnemy");
    types.Register<GameAssets>("GameAssets");
    types.Register<FlyingUnitBody>("FlyingUnitBody");
    types.Register<EffectLifetime>("EffectLifetime");
    types.Register<KitEnemySpawner>("KitEnemySpawner");
    types.Register<UnitShowcase>("UnitShowcase");
    types.Register<WeaponShowcase>("WeaponShowcase");
    types.Register<BrawlerDemo>("BrawlerDemo");
    // Art is optional: without a render system the rest still installs. A render system added
    // after this call doesn't get the kit's art.
    if (RenderSystem* render = engine.Find<RenderSystem>()) AddBodyPartsArt(render->art());
    engine.assets().RegisterLoader<UnitLibrary>([](const std::string& path, AssetCache& cache) {
        std::filesystem::path file = cache.Resolve(path);
        if (file.empty()) {
            // Failures are logged and yield a null library, not an exception;
            // BodyPartSystem::library() turns that null into MissingAnimation.
            cache.log().Write(path + ": not inside the assets folder");
            return std::shared_ptr<UnitLibrary>();
        }
        // Takes the resolved file to read as well as the asset path it was asked for by.
        UnitLibraryLoadResult result = LoadUnitLibraryFile(file, path);
        if (!result) cache.log().Write(result.error);
        return result.library;
    });
}

}  // namespace ms
