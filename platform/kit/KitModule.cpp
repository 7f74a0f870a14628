/*
 * Adds the kit's subsystems, art and component types to an engine. The render system must already
 * be there, because its art library receives the kit's art.
 */
#include "platform/kit/KitModule.h"

#include "platform/core/Engine.h"
#include "platform/kit/BloodSpawner.h"
#include "platform/kit/ClickHandler.h"
#include "platform/kit/FlyingBody.h"
#include "platform/kit/KitArt.h"
#include "platform/kit/KitGallery.h"
#include "platform/kit/KitLoadingScreen.h"
#include "platform/kit/KitSystem.h"
#include "platform/kit/MeshParticleSystem.h"
#include "platform/kit/MuzzleFlash.h"
#include "platform/kit/PopupText.h"
#include "platform/kit/SceneLoader.h"
#include "platform/kit/ShellSpawner.h"
#include "platform/kit/SpriteAnimator.h"
#include "platform/kit/TintFlash.h"
#include "platform/kit/WarningTooltip.h"
#include "platform/kit/WorldMesh.h"
#include "platform/render/RenderSystem.h"

namespace ms {

void InstallKit(Engine& engine) {
    // Needed by the gallery, whose Update asks KitSystem for the world pointer.
    engine.AddSubsystem<kit::KitSystem>();
    engine.AddSubsystem<kit::SceneLoader>();
    kit::art::AddKitArt(engine.Get<RenderSystem>().art());
    TypeRegistry& types = engine.types();
    // Each string is the name its type is registered under, separate from the C++ class name.
    // Renaming a class leaves it as it was, while changing a string affects whatever looks the
    // type up by name.
    types.Register<kit::ClickHandler>("ClickHandler");
    types.Register<kit::MeshParticleSystem>("MeshParticleSystem");
    types.Register<kit::WorldMesh>("WorldMesh");
    types.Register<kit::SpriteAnimator>("SpriteAnimator");
    types.Register<kit::TintFlash>("TintFlash");
    types.Register<kit::ShellSpawner>("ShellSpawner");
    types.Register<kit::BloodSpawner>("BloodSpawner");
    types.Register<kit::MuzzleFlash>("MuzzleFlash");
    types.Register<kit::FlyingBody>("FlyingBody");
    types.Register<kit::PopupText>("PopupText");
    types.Register<kit::WarningTooltip>("WarningTooltip");
    types.Register<kit::KitGallery>("KitGallery");
    types.Register<kit::KitLoadingScreen>("KitLoadingScreen");
}

}  // namespace ms
