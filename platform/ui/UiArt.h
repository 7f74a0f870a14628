#pragma once
// Shapes drawn by code for UI elements, added to the asset cache as sprites by name: "ui/circle" (a
// white disc), "ui/ring" (a white ring), "ui/rounded" (a white square with rounded corners), "ui/arrow"
// (a white arrow pointing right). White, so an image's colour tints them.

namespace ms {

class AssetCache;

void AddUiArt(AssetCache& assets);

}  // namespace ms
