#pragma once
// Small drawing helpers shared by the skeleton art: canvases in world units, lit panels with a dark rim
// on the side away from the light and a highlight on the lit side, and the outline that keeps parts
// readable at phone size.

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/render/Image.h"

namespace ms::art {

inline constexpr float kPixelsPerUnit = 160.0f;
/// Transparent margin around every part, room for its outline.
inline constexpr float kPad = 4.0f;
inline constexpr Color kInk{0.07f, 0.07f, 0.09f, 1.0f};

inline Color Scaled(Color c, float f) {
    return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f), std::clamp(c.b * f, 0.0f, 1.0f), c.a};
}
inline Color Mixed(Color a, Color b, float t) { return Lerp(a, b, t); }
inline Color Rgb(float r, float g, float b, float a = 1.0f) { return {r, g, b, a}; }

/// A picture whose content area is `width` x `height` world units; u and v run from 0 to 1 across the
/// content, v downwards, as in the picture.
struct Canvas {
    Image image;
    float w = 0.0f;  // content size in pixels
    float h = 0.0f;

    Canvas(float widthUnits, float heightUnits)
        : image(static_cast<int>(std::ceil(widthUnits * kPixelsPerUnit + 2 * kPad)),
                static_cast<int>(std::ceil(heightUnits * kPixelsPerUnit + 2 * kPad))),
          w(image.width() - 2 * kPad),
          h(image.height() - 2 * kPad) {}

    float X(float u) const { return kPad + u * w; }
    float Y(float v) const { return kPad + v * h; }
    Vec2 P(float u, float v) const { return {X(u), Y(v)}; }

    /// A lit rounded panel over the box from (u0, v0) to (u1, v1); `light` is -1 for light from the left,
    /// +1 from the right; `round` is the corner radius as a fraction of the shorter side.
    void Panel(float u0, float v0, float u1, float v1, float round, Color base, float light) {
        float x = X(u0), y = Y(v0), pw = X(u1) - x, ph = Y(v1) - y;
        float r = round * std::min(pw, ph);
        float rim = std::max(2.0f, 0.12f * std::min(pw, ph));
        image.FillRoundedRect(x, y, pw, ph, r, Scaled(base, 0.6f));
        image.FillRoundedRect(light < 0 ? x : x + rim, y, pw - rim, ph - rim, r, base);
        float hx = light < 0 ? x + rim * 0.7f : x + pw * 0.42f;
        image.FillRoundedRect(hx, y + rim * 0.6f, pw * 0.5f - rim * 0.5f, std::max(2.0f, rim * 0.9f), rim * 0.45f,
                              Mixed(base, Color::White(), 0.35f));
    }
    /// A lit ellipse around (u, v) with radii (ru, rv) as fractions of the content size.
    void Ball(float u, float v, float ru, float rv, Color base, float light) {
        Vec2 c = P(u, v);
        Vec2 r{ru * w, rv * h};
        image.FillEllipse(c, r, Scaled(base, 0.6f));
        image.FillEllipse({c.x + light * r.x * 0.08f, c.y - r.y * 0.08f}, r * 0.88f, base);
        image.FillEllipse({c.x + light * r.x * 0.42f, c.y - r.y * 0.45f}, {r.x * 0.3f, r.y * 0.2f},
                          Mixed(base, Color::White(), 0.45f));
    }
    void Rect(float u0, float v0, float u1, float v1, Color c) {
        image.FillRect(X(u0), Y(v0), X(u1) - X(u0), Y(v1) - Y(v0), c);
    }
    void Round(float u0, float v0, float u1, float v1, float round, Color c) {
        float pw = X(u1) - X(u0), ph = Y(v1) - Y(v0);
        image.FillRoundedRect(X(u0), Y(v0), pw, ph, round * std::min(pw, ph), c);
    }
    void Line(float u0, float v0, float u1, float v1, float thicknessPx, Color c) {
        image.DrawLine(P(u0, v0), P(u1, v1), thicknessPx, c);
    }
    void Dot(float u, float v, float radiusPx, Color c) { image.FillCircle(P(u, v), radiusPx, c); }

    /// The dark outline around everything drawn; call last.
    Image Finish(float thickness = 3.0f) {
        image.Outline(thickness, kInk);
        return std::move(image);
    }
};

}  // namespace ms::art
