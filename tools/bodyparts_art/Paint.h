#pragma once
// Drawing helpers for the body-part art: a picture sized in world units whose coordinates are world units
// from its centre, y up (the picture's own rows run down), with lit shapes that take the light from the
// upper left, and the dark outline that keeps parts readable when they are small on screen.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Image.h"

namespace ms::bpart {

inline constexpr float kPixelsPerUnit = 16.0f;
/// Transparent margin in pixels around every part, room for its outline and for filtering.
inline constexpr int kPad = 3;
inline constexpr Color kInk{0.08f, 0.07f, 0.09f, 1.0f};

inline Color Rgb(float r, float g, float b, float a = 1.0f) { return {r, g, b, a}; }
inline Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, 1.0f};
}
inline Color Shade(Color c, float f) {
    return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f), std::clamp(c.b * f, 0.0f, 1.0f), c.a};
}
inline Color Tint(Color a, Color b, float t) { return Lerp(a, b, t); }
inline Color Alpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

class Paint {
public:
    /// A picture of `w` x `h` world units (plus the margin).
    Paint(float w, float h)
        : image_(static_cast<int>(std::ceil(w * kPixelsPerUnit)) + 2 * kPad,
                 static_cast<int>(std::ceil(h * kPixelsPerUnit)) + 2 * kPad) {}

    /// Pixel position of a point in units from the centre, y up.
    Vec2 P(float x, float y) const {
        return {image_.width() * 0.5f + x * kPixelsPerUnit, image_.height() * 0.5f - y * kPixelsPerUnit};
    }
    Vec2 P(Vec2 p) const { return P(p.x, p.y); }
    static float Px(float units) { return units * kPixelsPerUnit; }

    void Ellipse(Vec2 c, Vec2 r, Color color) { image_.FillEllipse(P(c), r * kPixelsPerUnit, color); }
    void Circle(Vec2 c, float r, Color color) { Ellipse(c, {r, r}, color); }
    /// A ball lit from the upper left: a darker rim low right, the body, a soft highlight.
    void Ball(Vec2 c, Vec2 r, Color base, float highlight = 0.35f) {
        Ellipse(c, r, Shade(base, 0.62f));
        Ellipse({c.x - r.x * 0.07f, c.y + r.y * 0.08f}, r * 0.9f, base);
        Ellipse({c.x - r.x * 0.32f, c.y + r.y * 0.4f}, {r.x * 0.34f, r.y * 0.22f},
                Tint(base, Color::White(), highlight));
    }
    /// A rounded box from its lower-left corner to its upper-right, lit from the upper left.
    void Box(Vec2 lo, Vec2 hi, float round, Color base, bool lit = true) {
        Vec2 a = P(lo.x, hi.y), b = P(hi.x, lo.y);
        float w = b.x - a.x, h = b.y - a.y, r = round * kPixelsPerUnit;
        if (!lit) {
            image_.FillRoundedRect(a.x, a.y, w, h, r, base);
            return;
        }
        float rim = std::max(2.0f, 0.14f * std::min(w, h));
        image_.FillRoundedRect(a.x, a.y, w, h, r, Shade(base, 0.62f));
        image_.FillRoundedRect(a.x, a.y, w - rim, h - rim, r, base);
        image_.FillRoundedRect(a.x + rim, a.y + rim * 0.6f, w * 0.45f, std::max(2.0f, rim * 0.8f), rim * 0.4f,
                               Tint(base, Color::White(), 0.3f));
    }
    void Polygon(std::initializer_list<Vec2> points, Color color) {
        std::vector<Vec2> px;
        for (Vec2 p : points) px.push_back(P(p));
        image_.FillPolygon(px, color);
    }
    void Line(Vec2 a, Vec2 b, float thicknessUnits, Color color) {
        image_.DrawLine(P(a), P(b), thicknessUnits * kPixelsPerUnit, color);
    }
    void Ring(Vec2 c, float r, float thicknessUnits, Color color) {
        image_.DrawCircle(P(c), r * kPixelsPerUnit, thicknessUnits * kPixelsPerUnit, color);
    }
    void Glow(Vec2 c, float r, Color inner, Color outer) {
        image_.RadialGradient(P(c), r * kPixelsPerUnit, inner, outer);
    }

    Image& image() { return image_; }
    /// The outline around everything drawn; call last.
    Image Finish(float thicknessPx = 2.0f) {
        if (thicknessPx > 0.0f) image_.Outline(thicknessPx, kInk);
        return std::move(image_);
    }

private:
    Image image_;
};

}  // namespace ms::bpart
