#include "effects/EffectsArt.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ArtLibrary.h"

namespace ms::effects {
namespace {

constexpr int kColumn = 16, kStripHeight = 256, kFrames = 4;

ArtPiece Tracer() {
    // Four columns, one per tick: a white-hot core that thins and dims from the first column to the last,
    // with a warm glow either side and a faint ripple along the length so the slide reads as motion. The
    // bright core is narrow within its column: the quad is 6 units wide, the streak itself much less.
    Image img(kColumn * kFrames, kStripHeight);
    const float coreWidth[kFrames] = {1.4f, 1.2f, 1.0f, 0.8f};
    const float strength[kFrames] = {1.0f, 0.9f, 0.75f, 0.5f};
    for (int f = 0; f < kFrames; ++f)
        for (int y = 0; y < kStripHeight; ++y) {
            const float along = static_cast<float>(y) / kStripHeight;
            const float ripple = 0.85f + 0.15f * std::sin(along * 6.2831853f * 8.0f + static_cast<float>(f) * 1.7f);
            for (int x = 0; x < kColumn; ++x) {
                const float d = std::abs(static_cast<float>(x) + 0.5f - kColumn * 0.5f);
                const float core = std::exp(-(d * d) / (2.0f * coreWidth[f] * coreWidth[f]));
                const float glow = std::exp(-(d * d) / (2.0f * 3.0f * 3.0f)) * 0.35f;
                const float a = std::clamp((core + glow) * strength[f] * ripple, 0.0f, 1.0f);
                const float hot = std::clamp(core * 1.2f, 0.0f, 1.0f);
                const Color c = Lerp(Color{1.0f, 0.62f, 0.18f, 1}, Color{1.0f, 0.98f, 0.86f, 1}, hot);
                img.SetPixel(f * kColumn + x, y, Color{c.r, c.g, c.b, a});
            }
        }
    return {std::move(img), 16.0f};
}

ArtPiece FineTracer() {
    // One texel of each column carries light, so linear filtering spreads the streak over about one texel
    // of the quad's width (a sixteenth of it), half a texel off the quad's middle line.
    Image img(kColumn * kFrames, kStripHeight);
    const float strength[kFrames] = {1.0f, 0.85f, 0.7f, 0.5f};
    for (int f = 0; f < kFrames; ++f)
        for (int y = 0; y < kStripHeight; ++y) {
            const float along = static_cast<float>(y) / kStripHeight;
            const float ripple = 0.85f + 0.15f * std::sin(along * 6.2831853f * 8.0f + static_cast<float>(f) * 1.7f);
            const Color c{1.0f, 0.93f, 0.7f, std::clamp(strength[f] * ripple, 0.0f, 1.0f)};
            img.SetPixel(f * kColumn + kColumn / 2, y, c);
        }
    return {std::move(img), 16.0f};
}

ArtPiece Footprint() {
    // One boot print, its toe at the bottom of the picture: the footprint handler turns it by the walking
    // angle + 90 degrees, which points the picture's bottom along the walk.
    Image img(64, 64);
    const Color mud{0.24f, 0.17f, 0.1f, 0.55f};
    img.FillEllipse({32, 44}, {11, 14}, mud);  // the sole under the ball of the foot
    img.FillEllipse({32, 17}, {8, 9}, mud);    // the heel
    img.FillRect(27, 22, 10, 10, Color{mud.r, mud.g, mud.b, 0.35f});
    for (int i = 0; i < 4; ++i)  // tread lines
        img.DrawLine({23.0f, 36.0f + 5.0f * i}, {41.0f, 36.0f + 5.0f * i}, 1.2f, Color{0.12f, 0.08f, 0.05f, 0.45f});
    return {std::move(img), 16.0f};
}

}  // namespace

void AddEffectsArt(ArtLibrary& art) {
    art.Add(kTracerArt, Tracer);
    art.Add(kFineTracerArt, FineTracer);
    art.Add(kFootprintArt, Footprint);
}

}  // namespace ms::effects
