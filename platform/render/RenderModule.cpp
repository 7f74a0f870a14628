/*
 * Sets an engine up for drawing: it adds the render subsystem first, because the Gallery's art
 * goes into the library that subsystem owns, then registers the component types under fixed names.
 */
#include "platform/render/RenderModule.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/GalleryArt.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteFade.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureRepeat.h"
#include "platform/render/WaveMesh.h"

namespace ms {

void InstallRender(Engine& engine) {
    RenderSystem& system = engine.AddSubsystem<RenderSystem>();
    // The asset loaders look in this library before they look for files, so a name added here wins
    // over a .png with the same path.
    AddGalleryArt(system.art());
    TypeRegistry& types = engine.types();
    types.Register<SpriteRenderer>("SpriteRenderer");
    types.Register<SpriteFade>("SpriteFade");
    types.Register<MeshFilter>("MeshFilter");
    types.Register<MeshRenderer>("MeshRenderer");
    types.Register<Camera>("Camera");
    types.Register<Light>("Light");
    types.Register<WaveMesh>("WaveMesh");
    types.Register<TextureRepeat>("TextureRepeat");
}

}  // namespace ms
