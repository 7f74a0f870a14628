/*
 * Rasterises antialiased shapes into a byte buffer in memory and moves pictures to and from image
 * files. Most shapes describe themselves as a function from a pixel centre to a coverage, which
 * Shade evaluates over a clipped bounding box; the result passes through BlendPixel, which mixes
 * colours as floats and stores rounded bytes through SetPixel. Loading runs the other way: an SDL
 * surface from LoadPng or Decode goes to FromSurface, which converts it and copies its rows into a
 * new image.
 */
#include "platform/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/render/ImageHeader.h"

namespace ms {
namespace {

// Rounds to the nearest byte instead of truncating, so a byte that went through ToColor comes back
// unchanged; 0.5 gives 127.5 and becomes 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// Coverage of a pixel centre at signed distance d from an edge (negative inside): a one-pixel ramp centred
// on the edge, which is what a box filter gives for a straight edge.
float EdgeCoverage(float d) { return Clamp01(0.5f - d); }

// Length of the overlap of [a, a+1) with [lo, hi).
float Overlap(float a, float lo, float hi) { return std::max(0.0f, std::min(a + 1.0f, hi) - std::max(a, lo)); }

// With straight alpha the weighted colours must be divided by the resulting alpha.
// Half-transparent white over opaque black gives alpha 1 and grey 0.5; over a clear pixel it gives
// alpha 0.5 and stays white, where skipping the division would darken it. Two clear colours would
// divide by zero, hence the early return.
Color Over(Color src, Color dst) {
    float outA = src.a + dst.a * (1.0f - src.a);
    if (outA <= 0.0f) return Color::Clear();
    auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1.0f - src.a)) / outA; };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

Rgba8 Rgba8::From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color Rgba8::ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// The buffer size is computed from the members, not the parameters, so negative sizes are already
// 0 there. This relies on width_ and height_ being declared before pixels_, as members are
// initialised in declaration order.
Image::Image(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(static_cast<size_t>(width_) * height_ * 4) {
    // The pixels start out clear: big pictures of text (drawn clear, then the glyphs) skip a pass.
    const Rgba8 p = Rgba8::From(fill);
    // Compares the stored bytes, so a fill that rounds to all zeros skips the pass, while a
    // transparent white is still written.
    if (p.r != 0 || p.g != 0 || p.b != 0 || p.a != 0) Fill(fill);
}

// Rows are not moved to fit the new width: pixel (0, 1) starts at byte 40 in a picture 10 wide and
// at byte 80 in one 20 wide, so old contents cannot be relied on.
void Image::Reshape(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
}

Rgba8 Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // Widened to size_t before multiplying, so big pictures do not overflow int. In a picture 10
    // wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

// Shapes may call this for pixels they hardly touch: zero coverage leaves the stored bytes exactly
// as they were. Every blend rounds to bytes again, so overlapping shapes build on rounded values.
void Image::BlendPixel(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    coverage = Clamp01(coverage);
    if (coverage <= 0.0f || c.a <= 0.0f) return;
    c.a *= coverage;
    SetPixel(x, y, Rgba8::From(Over(c, GetPixel(x, y).ToColor())));
}

void Image::Fill(Color c) {
    Rgba8 p = Rgba8::From(c);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = p.r;
        pixels_[i + 1] = p.g;
        pixels_[i + 2] = p.b;
        pixels_[i + 3] = p.a;
    }
}

// Bounds are widened to whole pixels and both ends are included: 2.3 to 4.6 visits columns 2 to 5.
// The box may therefore be too large, and `coverage` has to return 0 for pixels outside the shape.
// It must not be too small: callers using EdgeCoverage pad by 1, because that ramp reaches half a
// pixel beyond the edge.
template <typename Coverage>
void Image::Shade(float minX, float minY, float maxX, float maxY, Color c, Coverage coverage) {
    int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(maxX)));
    int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(maxY)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) BlendPixel(x, y, c, coverage(x + 0.5f, y + 0.5f));
}

// Coverage is the overlap in x times the overlap in y; subtracting 0.5 turns the pixel centre back
// into its left or top edge. With x = 1.25 and w = 1.5, columns 1 and 2 get 0.75 each.
void Image::FillRect(float x, float y, float w, float h, Color c) {
    if (w <= 0.0f || h <= 0.0f) return;
    // Exact area coverage: rectangles are what tile art is made of, so their edges must land on pixel edges.
    Shade(x, y, x + w, y + h, c,
          [&](float px, float py) { return Overlap(px - 0.5f, x, x + w) * Overlap(py - 0.5f, y, y + h); });
}

void Image::FillRoundedRect(float x, float y, float w, float h, float radius, Color c) {
    if (w <= 0.0f || h <= 0.0f) return;
    radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    Vec2 center{x + w * 0.5f, y + h * 0.5f};
    // Half extents of the box left after taking the radius off each side; the shape is that box
    // grown by the radius. For 20 x 10 with radius 3 they are 7 and 2. A point 8.5 right of the
    // centre has qx = 1.5 and qy = -2, so d = 1.5 - 3 = -1.5, its true distance inside the right
    // edge.
    Vec2 inner{w * 0.5f - radius, h * 0.5f - radius};
    Shade(x - 1, y - 1, x + w + 1, y + h + 1, c, [&](float px, float py) {
        float qx = std::abs(px - center.x) - inner.x;
        float qy = std::abs(py - center.y) - inner.y;
        float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length();
        float d = outside + std::min(std::max(qx, qy), 0.0f) - radius;
        return EdgeCoverage(d);
    });
}

void Image::FillEllipse(Vec2 center, Vec2 radii, Color c) {
    if (radii.x <= 0.0f || radii.y <= 0.0f) return;
    Shade(center.x - radii.x - 1, center.y - radii.y - 1, center.x + radii.x + 1, center.y + radii.y + 1, c,
          [&](float px, float py) {
              // Scales the ellipse to a unit circle, where the rim is k = 1; dividing k - 1 by the
              // gradient turns it back into pixels. For a circle of radius 10 and a point 10.25
              // away, k is 1.025 and the gradient 0.1, so the distance is 0.25 and the coverage
              // 0.25. At the centre the gradient would be 0 / 0, so it counts as covered.
              Vec2 q{(px - center.x) / radii.x, (py - center.y) / radii.y};
              float k = q.Length();
              if (k < 1e-6f) return 1.0f;
              // First-order distance to the rim: the implicit value over the length of its gradient.
              float grad = Vec2{q.x / radii.x, q.y / radii.y}.Length() / k;
              return EdgeCoverage((k - 1.0f) / grad);
          });
}

void Image::FillPolygon(std::span<const Vec2> points, Color c) {
    if (points.size() < 3) return;
    // Sums to twice the signed area; its sign gives the winding, which decides the side the
    // normals must point to. Near zero the points lie on a line and nothing is drawn.
    float area = 0.0f;
    Vec2 lo = points[0], hi = points[0];
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 a = points[i], b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
        lo = {std::min(lo.x, a.x), std::min(lo.y, a.y)};
        hi = {std::max(hi.x, a.x), std::max(hi.y, a.y)};
    }
    if (std::abs(area) < 1e-6f) return;
    float sign = area > 0.0f ? 1.0f : -1.0f;
    std::vector<Vec2> normals;  // outward unit normals
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 e = points[(i + 1) % points.size()] - points[i];
        // With y downwards, (0, 0), (10, 0), (10, 10) has positive area, and its top edge (10, 0)
        // gives the normal (0, -1), which points up and out.
        normals.push_back(Vec2{e.y * sign, -e.x * sign}.Normalized());
    }
    Shade(lo.x - 1, lo.y - 1, hi.x + 1, hi.y + 1, c, [&](float px, float py) {
        // The largest distance to an edge line decides: a point is inside only when it is behind
        // every edge. That holds for convex outlines only, as a dent would be cut by the lines of
        // its neighbouring edges.
        float d = -1e30f;
        for (size_t i = 0; i < points.size(); ++i) d = std::max(d, Dot(Vec2{px, py} - points[i], normals[i]));
        return EdgeCoverage(d);
    });
}

void Image::DrawLine(Vec2 a, Vec2 b, float thickness, Color c) {
    float half = thickness * 0.5f;
    if (half <= 0.0f) return;
    Vec2 ab = b - a;
    float len2 = ab.LengthSquared();
    Shade(std::min(a.x, b.x) - half - 1, std::min(a.y, b.y) - half - 1, std::max(a.x, b.x) + half + 1,
          std::max(a.y, b.y) + half + 1, c, [&](float px, float py) {
              Vec2 p{px, py};
              // Projects the point on the segment and clamps to its ends, which is what makes the
              // caps round. When both ends coincide, t stays 0 and the line becomes a dot.
              float t = len2 > 0.0f ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
              return EdgeCoverage(Distance(p, a + ab * t) - half);
          });
}

void Image::DrawCircle(Vec2 center, float radius, float thickness, Color c) {
    float half = thickness * 0.5f;
    if (half <= 0.0f || radius <= 0.0f) return;
    float outer = radius + half;
    Shade(center.x - outer - 1, center.y - outer - 1, center.x + outer + 1, center.y + outer + 1, c,
          [&](float px, float py) {
              // Distance from the circle's centre line, minus half the thickness. A ring thicker
              // than its diameter loses its hole: with radius 2 and thickness 6 the centre gives 2
              // - 3 = -1, full coverage.
              return EdgeCoverage(std::abs(Distance(Vec2{px, py}, center) - radius) - half);
          });
}

void Image::VerticalGradient(float x, float y, float w, float h, Color top, Color bottom) {
    if (w <= 0.0f || h <= 0.0f) return;
    int x0 = std::max(0, static_cast<int>(std::floor(x)));
    int y0 = std::max(0, static_cast<int>(std::floor(y)));
    int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(x + w)));
    int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(y + h)));
    for (int j = y0; j <= y1; ++j) {
        // The colour is taken at the row's centre, so neither end colour appears unmixed in a
        // whole-pixel rectangle: with h = 4 the rows use 0.125, 0.375, 0.625 and 0.875.
        Color row = Lerp(top, bottom, Clamp01((j + 0.5f - y) / h));
        float cy = Overlap(static_cast<float>(j), y, y + h);
        for (int i = x0; i <= x1; ++i) BlendPixel(i, j, row, cy * Overlap(static_cast<float>(i), x, x + w));
    }
}

void Image::RadialGradient(Vec2 center, float radius, Color inner, Color outer) {
    if (radius <= 0.0f) return;
    int x0 = std::max(0, static_cast<int>(std::floor(center.x - radius - 1)));
    int y0 = std::max(0, static_cast<int>(std::floor(center.y - radius - 1)));
    int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(center.x + radius + 1)));
    int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(center.y + radius + 1)));
    for (int j = y0; j <= y1; ++j)
        for (int i = x0; i <= x1; ++i) {
            float d = Distance(Vec2{i + 0.5f, j + 0.5f}, center);
            BlendPixel(i, j, Lerp(inner, outer, Clamp01(d / radius)), EdgeCoverage(d - radius));
        }
}

void Image::Outline(float thickness, Color c) {
    if (thickness <= 0.0f || empty()) return;
    const int w = width_, h = height_;
    // Cover below reaches 0 at distance thickness + 1, so a wider search would find nothing more.
    const int reach = static_cast<int>(std::ceil(thickness)) + 1;
    const auto at = [w](int x, int y) { return static_cast<size_t>(y) * w + x; };
    std::vector<uint8_t> opaque(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) opaque[at(x, y)] = pixels_[at(x, y) * 4 + 3] >= 128;
    // Positions outside the picture are not clear, so a shape touching the border gets no edge
    // pixels from that alone, and stamping cannot write out of bounds.
    auto isClear = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && !opaque[at(x, y)]; };
    // Distance from each clear pixel to the nearest opaque one. That nearest pixel always has a clear
    // neighbour (the step from it towards the clear pixel), so stamping distances around the shape's edge
    // pixels alone finds every distance: a big picture with a small shape costs little.
    std::vector<float> best(static_cast<size_t>(w) * h, 1e30f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!opaque[at(x, y)]) continue;
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1; ++dx) edge = edge || isClear(x + dx, y + dy);
            if (!edge) continue;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    if (!isClear(x + dx, y + dy)) continue;
                    float& b = best[at(x + dx, y + dy)];
                    b = std::min(b, std::sqrt(static_cast<float>(dx * dx + dy * dy)));
                }
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The shape's edge lies half a pixel beyond the centres of its opaque pixels.
            float cover = Clamp01(thickness + 1.0f - best[at(x, y)]);
            if (cover <= 0.0f) continue;
            Color under = c;
            under.a *= cover;
            SetPixel(x, y, Rgba8::From(Over(GetPixel(x, y).ToColor(), under)));  // the picture stays in front
        }
}

void Image::Blit(const Image& src, int x, int y) {
    for (int j = 0; j < src.height(); ++j)
        for (int i = 0; i < src.width(); ++i) {
            Rgba8 p = src.GetPixel(i, j);
            // The two shortcuts skip the float blend where its result is known: a clear pixel
            // changes nothing and an opaque one replaces what is there. Clipping is left to
            // SetPixel and BlendPixel.
            if (p.a == 0) continue;
            if (p.a == 255)
                SetPixel(x + i, y + j, p);
            else
                BlendPixel(x + i, y + j, p.ToColor());
        }
}

void Image::Multiply(Color c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel(x, y, Rgba8::From(GetPixel(x, y).ToColor() * c));
}

Image Image::Crop(int x, int y, int w, int h) const {
    // Both corners are clamped separately, so the copy shrinks instead of being padded: x = -2
    // with w = 5 gives columns 0 to 2.
    int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
    int x1 = std::clamp(x + w, 0, width_), y1 = std::clamp(y + h, 0, height_);
    Image out(x1 - x0, y1 - y0);
    for (int j = y0; j < y1; ++j)
        std::memcpy(&out.pixels_[static_cast<size_t>(j - y0) * out.width_ * 4],
                    &pixels_[(static_cast<size_t>(j) * width_ + x0) * 4], static_cast<size_t>(x1 - x0) * 4);
    return out;
}

bool Image::SavePng(const std::string& path, std::string* error) const {
    if (empty()) {
        SetError(error, "cannot save an empty image to " + path);
        return false;
    }
    // The surface borrows the pixels without copying them, so the image must not change until it
    // is freed; freeing it leaves the buffer alone. The cast is there because SDL takes a
    // non-const pointer, and RGBA32 names the byte order r, g, b, a on any machine.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_, 32,
                                                              width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        SetError(error, std::string("cannot wrap image: ") + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) SetError(error, "cannot write " + path + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

namespace {

// The picture in an image library surface of any format; takes the surface (null after a failed load).
Image FromSurface(SDL_Surface* loaded, const std::string& what, std::string* error) {
    if (!loaded) {
        SetError(error, "cannot read " + what + ": " + IMG_GetError());
        return {};
    }
    // The conversion makes a separate surface, so the loaded one can be freed at once, whether or
    // not it succeeded.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        SetError(error, "cannot convert " + what + ": " + SDL_GetError());
        return {};
    }
    Image out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface may pad its rows: `pitch` can exceed w * 4, while the
    // image has no gaps.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * out.width() * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace

Image Image::LoadPng(const std::string& path, std::string* error) {
    return FromSurface(IMG_Load(path.c_str()), path, error);
}

// The checks run before the library sees the bytes, and their order matters: the size claim is
// tested before the header's other problems. A width of 8192 allows a height of 67108864 / 8192 =
// 8192, so 8193 is refused; a width of 0 skips the division.
Image Image::Decode(std::span<const uint8_t> bytes, std::string* error) {
    const std::string what = "an image of " + std::to_string(bytes.size()) + " bytes";
    if (bytes.empty()) {
        SetError(error, "cannot read " + what + ": there is nothing to decode");
        return {};
    }
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        SetError(error, "cannot read " + what + ": too large for the image library");
        return {};
    }
    // A small download can claim a huge picture: the image library would allocate what the header says
    // before it reads a single pixel. Only formats whose header says the size are handed to it.
    const std::optional<ImageHeader> header = ImageHeader::Read(bytes);
    if (!header) {
        SetError(error, "cannot read " + what + ": it is not a PNG, JPEG or BMP picture");
        return {};
    }
    // Divided, not multiplied: 2^32 - 1 squared does not fit a long long.
    if (header->width != 0 && header->height > kMaxDecodedPixels / header->width) {
        SetError(error, "cannot read " + what + ": the " + header->format + " claims " + std::to_string(header->width) +
                            " x " + std::to_string(header->height) + " pixels, more than the limit of " +
                            std::to_string(kMaxDecodedPixels));
        return {};
    }
    if (!header->problem.empty()) {
        SetError(error, "cannot read " + what + ": " + header->problem);
        return {};
    }
    // The stream reads straight from `bytes` without a copy and takes its length as an int, which
    // the size check above makes possible.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) {
        SetError(error, "cannot read " + what + ": " + SDL_GetError());
        return {};
    }
    // Decoded by the reader of the format its header was read as: IMG_LoadTyped_RW still probes every
    // format first, and took a BMP with "<svg" in it for an SVG.
    SDL_Surface* loaded = header->format == "PNG"   ? IMG_LoadPNG_RW(source)
                          : header->format == "JPG" ? IMG_LoadJPG_RW(source)
                                                    : IMG_LoadBMP_RW(source);
    // The format loaders leave the stream open, so it is closed here on success and failure alike.
    SDL_RWclose(source);
    // Checks the size the library really produced, apart from the header's claim. A failed load
    // passes by as null, and FromSurface reports it.
    if (loaded && static_cast<long long>(loaded->w) * loaded->h > kMaxDecodedPixels) {
        SDL_FreeSurface(loaded);
        SetError(error,
                 "cannot read " + what + ": larger than the limit of " + std::to_string(kMaxDecodedPixels) + " pixels");
        return {};
    }
    return FromSurface(loaded, what, error);
}

}  // namespace ms
