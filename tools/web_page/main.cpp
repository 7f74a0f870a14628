// Draws the picture of the Web scene's page: one of the gallery's ships on a dusk sky, written to
// assets/web/mothership.png. Run it again after changing the art.

#include <cstdio>
#include <string>

#include "platform/render/ArtLibrary.h"
#include "platform/render/GalleryArt.h"
#include "platform/render/Image.h"

int main(int argc, char** argv) {
    std::string out = argc > 1 ? argv[1] : std::string(MOTHERSHIP_ASSETS_DIR) + "/web/mothership.png";
    ms::ArtLibrary art;
    ms::AddGalleryArt(art);
    auto ship = art.GetTexture("art/gallery/ship");
    if (!ship) {
        std::fprintf(stderr, "web_page_art: the gallery has no ship\n");
        return 1;
    }
    ms::Image page(384, 216);
    page.VerticalGradient(0, 0, 384, 216, {0.15f, 0.1f, 0.35f, 1}, {0.95f, 0.5f, 0.3f, 1});
    for (int i = 0; i < 40; ++i)  // a few stars, placed by a fixed rule so the file never changes
        page.FillCircle({static_cast<float>((i * 97) % 384), static_cast<float>((i * 53) % 120)}, 1.2f,
                        {1, 1, 0.9f, 0.8f});
    page.FillRect(0, 186, 384, 30, {0.12f, 0.1f, 0.16f, 1});
    page.Blit(ship->image(), (384 - ship->width()) / 2, 50);
    std::string error;
    if (!page.SavePng(out, &error)) {
        std::fprintf(stderr, "web_page_art: %s\n", error.c_str());
        return 1;
    }
    std::printf("web_page_art: wrote %s\n", out.c_str());
    return 0;
}
