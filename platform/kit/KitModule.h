#pragma once
// Installs the utility kit into an engine: the KitSystem and SceneLoader subsystems, the component types
// "ClickHandler", "MeshParticleSystem", "WorldMesh", "SpriteAnimator", "TintFlash", "ShellSpawner",
// "BloodSpawner", "MuzzleFlash", "FlyingBody", "PopupText", "WarningTooltip" and the Kit gallery's
// "KitGallery" and "KitLoadingScreen", and the kit's art. Install it after the UI module: the world
// pointer reads whether the mouse is over UI, which the UI works out first.

namespace ms {

class Engine;

void InstallKit(Engine& engine);

}  // namespace ms
