/*
 * Paints the level's textures pixel by pixel and registers each painter under its art name. The
 * surface painters lay down a background colour, draw shapes over it and finish with AddGrain,
 * each with its own seed so that their noise differs. Floor, Wall, Tower and Plate then go through
 * Tiled, which gives them a common scale and linear filtering, while the others set their own
 * scale.
 */
#include "characters/art/FirstPersonArt.h"

#include <cmath>
#include <cstdint>

#include "platform/render/ArtLibrary.h"

namespace ms::characters {
namespace {

// A repeatable grain: the same picture every run, no random generator needed.
float Grain(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps on overflow, which the hash relies on; the low 16 bits divided by
    // 65535 give a value from 0 to 1.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

void AddGrain(Image& image, float amount, uint32_t seed) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            Color c = image.GetPixel(x, y).ToColor();
            // One factor scales all three channels, so the grain changes brightness rather than
            // hue. An amount of 0.18 gives factors from 0.91 to 1.09.
            float k = 1.0f + (Grain(x, y, seed) - 0.5f) * amount;
            image.SetPixel(x, y, Color{Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), c.a});
        }
}

// At 64 pixels per unit, a 128-pixel texture covers two world units.
ArtPiece Tiled(Image image) { return {std::move(image), 64.0f, {0.5f, 0.5f}, TextureFilter::Linear}; }

ArtPiece Floor() {
    // Four tiles with dark grout, alternately a little lighter.
    Image image(128, 128, {0.16f, 0.17f, 0.2f, 1});
    for (int ty = 0; ty < 2; ++ty)
        for (int tx = 0; tx < 2; ++tx) {
            float shade = (tx + ty) % 2 ? 0.46f : 0.52f;
            // The 2-pixel inset on each side leaves 4 pixels of grout between tiles, and the same
            // width where two copies of the texture meet.
            image.FillRect(tx * 64.0f + 2, ty * 64.0f + 2, 60, 60, {shade, shade * 1.02f, shade * 1.1f, 1});
            image.FillRect(tx * 64.0f + 6, ty * 64.0f + 6, 52, 2, {shade + 0.08f, shade + 0.08f, shade + 0.1f, 1});
        }
    AddGrain(image, 0.18f, 1);
    return Tiled(std::move(image));
}

ArtPiece Wall() {
    // Bricks in rows of two, every other row shifted by half a brick.
    Image image(128, 128, {0.42f, 0.38f, 0.34f, 1});
    // Eight rows of 16 pixels fill the height, and the even count keeps the half-brick shift
    // alternating from the last row to the first row of the next copy.
    for (int row = 0; row < 8; ++row) {
        float shift = row % 2 ? 32.0f : 0.0f;
        for (int i = -1; i < 2; ++i) {
            float x = shift + i * 64.0f;
            // The tone stays between 0.47 and 0.63 and depends only on row and brick index, so it
            // is the same on every run.
            float tone = 0.55f + 0.08f * std::sin(static_cast<float>(row * 3 + i * 7));
            image.FillRect(x + 2, row * 16.0f + 2, 60, 12, {tone, tone * 0.45f, tone * 0.32f, 1});
        }
    }
    AddGrain(image, 0.25f, 2);
    return Tiled(std::move(image));
}

ArtPiece Tower() {
    // Big stone blocks with bevelled edges.
    Image image(128, 128, {0.2f, 0.21f, 0.24f, 1});
    for (int row = 0; row < 4; ++row)
        for (int i = -1; i < 2; ++i) {
            // In odd rows x is -32, 32 and 96: the first block shows only its right half and the
            // last only its left half, and together they form one block across the wrap.
            float x = (row % 2 ? 32.0f : 0.0f) + i * 64.0f, y = row * 32.0f;
            image.FillRect(x + 2, y + 2, 60, 28, {0.55f, 0.56f, 0.6f, 1});
            image.FillRect(x + 2, y + 2, 60, 3, {0.7f, 0.71f, 0.75f, 1});
            image.FillRect(x + 2, y + 27, 60, 3, {0.38f, 0.39f, 0.43f, 1});
        }
    AddGrain(image, 0.3f, 3);
    return Tiled(std::move(image));
}

ArtPiece Plate() {
    // A steel plate with a yellow and black hazard rim and rivets.
    Image image(128, 128, {0.3f, 0.45f, 0.6f, 1});
    image.FillRect(12, 12, 104, 104, {0.42f, 0.55f, 0.68f, 1});
    // Sixteen stripes of 8 pixels span the 128-pixel side; an even count puts black next to yellow
    // where copies meet.
    for (int i = 0; i < 16; ++i) {
        Color c = i % 2 ? Color{0.1f, 0.1f, 0.1f, 1} : Color{0.95f, 0.78f, 0.15f, 1};
        float p = i * 8.0f;
        image.FillRect(p, 0, 8, 6, c);
        image.FillRect(p, 122, 8, 6, c);
        image.FillRect(0, p, 6, 8, c);
        image.FillRect(122, p, 6, 8, c);
    }
    for (float x : {20.0f, 108.0f})
        for (float y : {20.0f, 108.0f}) image.FillCircle({x, y}, 4, {0.75f, 0.8f, 0.85f, 1});
    AddGrain(image, 0.1f, 4);
    return Tiled(std::move(image));
}

ArtPiece Crate() {
    Image image(64, 64, {0.55f, 0.36f, 0.18f, 1});
    // Planks are 14 pixels high at a spacing of 16, so the darker background shows through as
    // 2-pixel gaps.
    for (int i = 0; i < 4; ++i) image.FillRect(0, i * 16.0f + 1, 64, 14, {0.68f, 0.47f, 0.25f, 1});
    image.FillRect(0, 0, 64, 6, {0.4f, 0.25f, 0.12f, 1});
    image.FillRect(0, 58, 64, 6, {0.4f, 0.25f, 0.12f, 1});
    image.FillRect(0, 0, 6, 64, {0.4f, 0.25f, 0.12f, 1});
    image.FillRect(58, 0, 6, 64, {0.4f, 0.25f, 0.12f, 1});
    image.DrawLine({6, 6}, {58, 58}, 6, {0.45f, 0.28f, 0.13f, 1});
    AddGrain(image, 0.2f, 5);
    return {std::move(image), 64.0f};
}

ArtPiece Rope() {
    // A braid: diagonal strands across the texture, which the rope stretches along its length.
    Image image(16, 64, {0.62f, 0.5f, 0.3f, 1});
    // Strands drop 16 pixels across the width, so starting at -16 fills the top right corner. The
    // spacing of 8 divides the height of 64, which lets the braid continue from bottom to top.
    for (int y = -16; y < 64; y += 8)
        image.DrawLine({0, static_cast<float>(y)}, {16, static_cast<float>(y + 16)}, 3, {0.82f, 0.7f, 0.45f, 1});
    return {std::move(image), 64.0f};
}

ArtPiece Marker() {
    Image image(64, 64);
    image.RadialGradient({32, 32}, 30, {1.0f, 0.95f, 0.6f, 1}, {1.0f, 0.25f, 0.15f, 1});
    return {std::move(image), 64.0f};
}

ArtPiece Crosshair() {
    // Four ticks around a gap and a dot, white with a dark rim so it reads on sky and stone alike.
    Image image(48, 48);
    const Color white{1, 1, 1, 0.95f};
    // The ticks end 7 pixels from the centre at 24, and their 4-pixel margin to the image edge
    // leaves room for the 1.5-pixel rim.
    image.FillRect(22, 4, 4, 13, white);
    image.FillRect(22, 31, 4, 13, white);
    image.FillRect(4, 22, 13, 4, white);
    image.FillRect(31, 22, 13, 4, white);
    image.FillCircle({24, 24}, 2.5f, white);
    image.Outline(1.5f, {0.05f, 0.05f, 0.08f, 0.85f});
    return {std::move(image), 100.0f};
}

ArtPiece Sky() {
    // The colour changes only with height, so a few columns are enough.
    Image image(4, 256);
    image.VerticalGradient(0, 0, 4, 256, {0.2f, 0.36f, 0.66f, 1}, {0.78f, 0.86f, 0.95f, 1});
    return {std::move(image), 100.0f};
}

}  // namespace

// The painters are local to this source file, so a new texture also needs its line here.
void AddFirstPersonArt(ArtLibrary& art) {
    art.Add("art/firstperson/floor", Floor);
    art.Add("art/firstperson/wall", Wall);
    art.Add("art/firstperson/tower", Tower);
    art.Add("art/firstperson/plate", Plate);
    art.Add("art/firstperson/crate", Crate);
    art.Add("art/firstperson/rope", Rope);
    art.Add("art/firstperson/marker", Marker);
    art.Add("art/firstperson/crosshair", Crosshair);
    art.Add("art/firstperson/sky", Sky);
}

}  // namespace ms::characters
