// Draws the match's art into PNG files for a person to look at: every piece alone, a contact sheet on a
// checkerboard (so translucency shows) and a mock match view with the pieces at their world sizes.
// Usage: match_art_sheet <output folder>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "match/art/MatchArt.h"
#include "platform/render/ArtLibrary.h"

namespace {

using ms::ArtLibrary;
using ms::Color;
using ms::Image;

// Bilinear resample to `w` x `h` (enough for looking, not for shipping).
Image Resize(const Image& src, int w, int h) {
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float sx = (x + 0.5f) * src.width() / w - 0.5f, sy = (y + 0.5f) * src.height() / h - 0.5f;
            int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            float tx = sx - x0, ty = sy - y0;
            auto at = [&](int i, int j) {
                return src.GetPixel(std::clamp(i, 0, src.width() - 1), std::clamp(j, 0, src.height() - 1)).ToColor();
            };
            out.SetPixel(x, y,
                         ms::Lerp(ms::Lerp(at(x0, y0), at(x0 + 1, y0), tx),
                                  ms::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx), ty));
        }
    return out;
}

void Checker(Image& img, int x, int y, int w, int h) {
    for (int j = 0; j < h; j += 16)
        for (int i = 0; i < w; i += 16) {
            bool dark = ((i + j) / 16) % 2 == 0;
            img.FillRect(x + i, y + j, std::min(16, w - i), std::min(16, h - j),
                         dark ? Color{0.35f, 0.35f, 0.38f, 1} : Color{0.5f, 0.5f, 0.53f, 1});
        }
}

// Draws a sprite with its pivot at screen point (x, y), at `pixelsPerUnit` screen pixels per world unit.
void Place(Image& screen, ArtLibrary& art, const std::string& name, float x, float y, float screenPerUnit) {
    auto sprite = art.GetSprite(name);
    const Image& src = sprite->texture->image();
    float scale = screenPerUnit / sprite->pixelsPerUnit;
    int w = static_cast<int>(std::lround(src.width() * scale)), h = static_cast<int>(std::lround(src.height() * scale));
    Image scaled = Resize(src, w, h);
    screen.Blit(scaled, static_cast<int>(x - sprite->pivot.x * w), static_cast<int>(y - (1 - sprite->pivot.y) * h));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    ArtLibrary art;
    ms::match::RegisterMatchArt(art);

    // Each piece alone, and the contact sheet: pieces in rows, at most 1/2 size for the big ones.
    const int sheetW = 1600;
    Image sheet(sheetW, 1700, {0.12f, 0.12f, 0.14f, 1});
    int x = 8, y = 8, rowH = 0;
    for (const std::string& name : art.Names()) {
        const Image& img = art.GetTexture(name)->image();
        std::string file = name.substr(name.rfind('/') + 1) + ".png";
        img.SavePng((dir / file).string());
        Image shown = img.width() > 600 ? Resize(img, img.width() / 2, img.height() / 2) : img;
        if (x + shown.width() > sheetW - 8) {
            x = 8;
            y += rowH + 8;
            rowH = 0;
        }
        Checker(sheet, x, y, shown.width(), shown.height());
        sheet.Blit(shown, x, y);
        x += shown.width() + 8;
        rowH = std::max(rowH, shown.height());
    }
    std::string error;
    if (!sheet.Crop(0, 0, sheetW, y + rowH + 8).SavePng((dir / "sheet.png").string(), &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    // The small pieces again at twice their size, each on a dark and a light backdrop, for close looks.
    Image small(1600, 2400, {0.12f, 0.12f, 0.14f, 1});
    x = 8;
    y = 8;
    rowH = 0;
    for (const std::string& name : art.Names()) {
        const Image& img = art.GetTexture(name)->image();
        if (img.width() > 256 || img.height() > 256) continue;
        Image big = Resize(img, img.width() * 2, img.height() * 2);
        if (x + big.width() > 1600) {
            x = 8;
            y += rowH + 8;
            rowH = 0;
        }
        small.FillRect(x, y + big.height(), big.width(), big.height(), {0.55f, 0.62f, 0.72f, 1});
        small.Blit(big, x, y);
        small.Blit(big, x, y + big.height());
        x += big.width() + 8;
        rowH = std::max(rowH, 2 * big.height());
    }
    small.Crop(0, 0, 1600, y + rowH + 8).SavePng((dir / "small.png").string());

    // A mock match view per sky: 1280 x 640 screen showing 16 x 8 world units (80 pixels per unit).
    for (int sky = 0; sky < 3; ++sky) {
        const float ppu = 80.0f;
        Image screen = Resize(art.GetTexture("art/match/sky-" + std::to_string(sky))->image(), 1280, 640);
        for (int i = 0; i < 5; ++i) Place(screen, art, "art/match/platform", 320 + i * 2 * ppu, 520, ppu);
        for (int i = 0; i < 3; ++i) Place(screen, art, "art/match/platform", 480 + i * 2 * ppu, 330, ppu);
        Place(screen, art, "art/match/mothership-left", 170, 300, ppu);
        Place(screen, art, "art/match/mothership-right", 1110, 300, ppu);
        Place(screen, art, "art/match/bullet", 600, 440, ppu);
        Place(screen, art, "art/match/bullet", 660, 440, ppu);
        Place(screen, art, "art/match/bullet-big", 740, 440, ppu);
        Place(screen, art, "art/match/pickup-spread", 520, 250, ppu);
        Place(screen, art, "art/match/pickup-mega", 600, 250, ppu);
        Place(screen, art, "art/match/pickup-big", 680, 250, ppu);
        Place(screen, art, "art/match/explosion", 860, 230, ppu);
        Place(screen, art, "art/match/arrow", 1220, 470, 100);
        Place(screen, art, "art/match/joystick-base", 150, 520, 100);
        Place(screen, art, "art/match/joystick-handle", 180, 500, 100);
        Place(screen, art, "art/match/button-jump", 1020, 560, 100);
        Place(screen, art, "art/match/button-shoot", 1180, 560, 100);
        screen.SavePng((dir / ("scene-" + std::to_string(sky) + ".png")).string());
    }
    std::printf("wrote %s\n", dir.string().c_str());
    return 0;
}
