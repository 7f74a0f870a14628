#include "characters/art/BrawlerArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/ArtLibrary.h"

namespace ms::characters {

namespace {

// Frame k shows the arc swept so far: its head runs from -80 to +80 degrees over the first four frames,
// a fading tail follows it, and the last frame is the whole arc thinning out.
ArtPiece SlashFrame(int k) {
    Image image(140, 140);
    const float sweep = std::min(1.0f, static_cast<float>(k + 1) / 4.0f);
    const float fade = k == kSlashFrameCount - 1 ? 0.45f : 1.0f;
    const int dots = 48;
    for (int i = 0; i < dots; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(dots - 1);
        if (t > sweep) break;
        float a = (-80.0f + 160.0f * t) * kDegToRad;
        // Thickest at the leading edge of the sweep, thin behind it.
        float behind = sweep - t;
        float width = (2.0f + 9.0f * std::sin(t * 3.14159f)) * std::max(0.35f, 1.0f - behind * 1.2f);
        Vec2 p{70 + 52 * std::cos(a), 70 - 52 * std::sin(a)};
        float alpha = (0.35f + 0.6f * std::max(0.0f, 1.0f - behind * 1.5f)) * fade;
        image.FillCircle(p, width * 1.6f, {0.55f, 0.8f, 1.0f, alpha * 0.35f});
        image.FillCircle(p, width, {0.93f, 0.98f, 1.0f, alpha});
    }
    return {std::move(image), 10.0f};
}

}  // namespace

void AddBrawlerArt(ArtLibrary& art) {
    for (int k = 0; k < kSlashFrameCount; ++k)
        art.Add("art/characters/slash" + std::to_string(k), [k] { return SlashFrame(k); });
}

}  // namespace ms::characters
