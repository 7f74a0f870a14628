#pragma once
// Installs the render module into an engine: the RenderSystem subsystem, the component types
// "SpriteRenderer", "MeshFilter", "MeshRenderer", "Camera" and the demo behaviours "WaveMesh" and
// "TextureRepeat", asset loaders for textures, sprites and materials (PNG paths under assets/ and names of
// generated art), and the Gallery's art.

namespace ms {

class Engine;

void InstallRender(Engine& engine);

}  // namespace ms
