#pragma once
// An RGBA8 picture in memory that the art code draws the game's sprites into. Pixel coordinates: origin at
// the top-left corner, x to the right, y downwards, pixel (i, j) covers [i, i+1) x [j, j+1), so its centre is
// (i + 0.5, j + 0.5). Shapes are antialiased by their coverage of each pixel centre and blended "over" the
// existing pixels (straight, not premultiplied, alpha).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace ms {

/// One stored pixel, 8 bits per channel.
struct Rgba8 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr bool operator==(const Rgba8&) const = default;
    static Rgba8 From(Color c);
    Color ToColor() const;
};

class Image {
public:
    Image() = default;
    /// A width x height picture filled with `fill` (transparent by default); negative sizes give an empty image.
    Image(int width, int height, Color fill = Color::Clear());

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    /// Gives the picture a new size with unspecified pixels, keeping its storage when it is large enough
    /// (a frame read back every frame into the same image allocates once).
    void Reshape(int width, int height);
    /// Rows top to bottom, 4 bytes per pixel in the order r, g, b, a; width * height * 4 bytes.
    const uint8_t* data() const { return pixels_.data(); }
    uint8_t* data() { return pixels_.data(); }

    /// The pixel at (x, y); outside the picture, a transparent black pixel.
    Rgba8 GetPixel(int x, int y) const;
    /// Replaces one pixel (no blending); outside the picture nothing happens.
    void SetPixel(int x, int y, Rgba8 p);
    void SetPixel(int x, int y, Color c) { SetPixel(x, y, Rgba8::From(c)); }
    /// Blends `c` over the pixel, its alpha scaled by `coverage` in [0, 1].
    void BlendPixel(int x, int y, Color c, float coverage = 1.0f);

    /// Replaces every pixel.
    void Fill(Color c);
    /// Axis-aligned rectangle with its top-left corner at (x, y); fractional edges are antialiased.
    void FillRect(float x, float y, float w, float h, Color c);
    /// Rectangle with corners rounded by `radius` pixels (clamped to half the shorter side).
    void FillRoundedRect(float x, float y, float w, float h, float radius, Color c);
    void FillCircle(Vec2 center, float radius, Color c) { FillEllipse(center, {radius, radius}, c); }
    void FillEllipse(Vec2 center, Vec2 radii, Color c);
    /// Convex polygon in either winding; fewer than three points draw nothing.
    void FillPolygon(std::span<const Vec2> points, Color c);
    /// A line `thickness` pixels wide with round caps.
    void DrawLine(Vec2 a, Vec2 b, float thickness, Color c);
    /// Ring between `radius - thickness / 2` and `radius + thickness / 2`.
    void DrawCircle(Vec2 center, float radius, float thickness, Color c);
    /// Fills a rectangle with colours running from `top` at its upper edge to `bottom` at its lower edge.
    void VerticalGradient(float x, float y, float w, float h, Color top, Color bottom);
    /// Fills the disc of `radius` with colours running from `inner` at the centre to `outer` at the rim.
    void RadialGradient(Vec2 center, float radius, Color inner, Color outer);
    /// Draws a band `thickness` pixels wide around the opaque part (alpha >= 1/2) of the picture, behind it.
    void Outline(float thickness, Color c);
    /// Draws `src` over this picture with its top-left corner at (x, y), clipped to this picture.
    void Blit(const Image& src, int x, int y);
    /// Multiplies every pixel by `c` (a tint).
    void Multiply(Color c);
    /// A copy of the w x h region at (x, y), clipped to this picture.
    Image Crop(int x, int y, int w, int h) const;

    /// Writes a PNG file; on failure returns false and says why in `error`.
    bool SavePng(const std::string& path, std::string* error = nullptr) const;
    /// Reads a PNG (or any format the image library reads); on failure returns an empty image and says why.
    static Image LoadPng(const std::string& path, std::string* error = nullptr);
    /// Largest picture Decode makes, in pixels (8192 x 8192, 256 MiB of RGBA).
    static constexpr long long kMaxDecodedPixels = 1ll << 26;
    /// Decodes a PNG, JPEG or BMP held in memory, such as a download or an archive entry; on failure
    /// (another format too) returns an empty image and says why. A picture whose header claims more than
    /// kMaxDecodedPixels is refused before any pixel is made.
    static Image Decode(std::span<const uint8_t> bytes, std::string* error = nullptr);
    static Image Decode(std::string_view bytes, std::string* error = nullptr) {
        return Decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, error);
    }

private:
    // Calls coverage(px, py) for the pixel centres inside the given bounds and blends c with it.
    template <typename Coverage>
    void Shade(float minX, float minY, float maxX, float maxY, Color c, Coverage coverage);

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace ms
