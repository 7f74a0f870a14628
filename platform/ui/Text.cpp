/*
 * Breaks a string into lines, measures them and draws them as one textured quad. Measuring and
 * drawing share Lines and work at a whole pixel size, then scale by fontSize over that size to get
 * back to UI units. DrawUi takes the canvas scale into its pixel size, gets the picture from
 * Rasterise, which redraws only when its key changes, and places it in the rect by the alignment's
 * fractions.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace ms {

namespace {
// The result is at least 1, so callers can divide by it. NaN and infinity are caught first because
// lround has no defined answer for them.
int PixelSize(float size) {
    if (!std::isfinite(size)) return 1;
    return std::clamp(static_cast<int>(std::lround(size)), 1, 512);
}
}  // namespace

Vec2 AlignmentFractions(TextAlignment alignment) {
    // The values run row by row from the top: MiddleRight is 5, so 5 % 3 = 2 gives x = 1 and 5 / 3
    // = 1 gives y = 0.5. The clamp keeps an out-of-range value inside the tables.
    int a = std::clamp(static_cast<int>(alignment), 0, 8);
    static constexpr float kX[3] = {0.0f, 0.5f, 1.0f};
    static constexpr float kY[3] = {1.0f, 0.5f, 0.0f};
    return {kX[a % 3], kY[a / 3]};
}

FontLibrary* Text::fonts() const { return &engine().Get<UiSystem>().fonts(); }

std::vector<std::string> Text::Lines(int pixelSize, float wrapPixels) const {
    std::vector<std::string> lines;
    FontLibrary* f = fonts();
    size_t start = 0;
    // The <= lets text that ends in a line break yield a last empty line: "a\n" gives "a" and "".
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (wrapPixels <= 0.0f || !f || static_cast<float>(f->LineWidth(paragraph, pixelSize, bold)) <= wrapPixels) {
            lines.push_back(std::move(paragraph));
        } else {
            // Greedy: as many words as fit; a word wider than the rect stands on a line of its own.
            std::string line;
            size_t w = 0;
            // Two spaces in a row make an empty word between them, which keeps "a  b" as it is
            // when it fits on the line.
            while (w <= paragraph.size()) {
                size_t space = paragraph.find(' ', w);
                if (space == std::string::npos) space = paragraph.size();
                std::string word = paragraph.substr(w, space - w);
                std::string candidate = line.empty() ? word : line + " " + word;
                if (!line.empty() && static_cast<float>(f->LineWidth(candidate, pixelSize, bold)) > wrapPixels) {
                    lines.push_back(std::move(line));
                    line = std::move(word);
                } else {
                    line = std::move(candidate);
                }
                w = space + 1;
            }
            lines.push_back(std::move(line));
        }
        start = end + 1;
    }
    return lines;
}

float Text::preferredWidth() {
    FontLibrary* f = fonts();
    if (!f || text.empty()) return 0.0f;
    const int px = PixelSize(fontSize);
    int widest = 0;
    for (const std::string& line : Lines(px, 0.0f)) widest = std::max(widest, f->LineWidth(line, px, bold));
    return static_cast<float>(widest) * fontSize / static_cast<float>(px);
}

float Text::preferredHeight() {
    FontLibrary* f = fonts();
    if (!f || text.empty()) return 0.0f;
    const int px = PixelSize(fontSize);
    const float unitsPerPixel = fontSize / static_cast<float>(px);
    float wrapPixels = 0.0f;
    if (wrap)
        if (RectTransform* rt = rectTransform()) wrapPixels = rt->rect().width / unitsPerPixel;
    const auto lines = static_cast<int>(Lines(px, wrapPixels).size());
    // Each line but the last counts by its skip, the last by its height: three lines with skip 17
    // and height 16 need 2 * 17 + 16 = 50 pixels.
    const int pixels = f->LineSkip(px, bold) * (lines - 1) + f->LineHeight(px, bold);
    return static_cast<float>(pixels) * unitsPerPixel;
}

const std::shared_ptr<Texture>& Text::Rasterise(int pixelSize, float wrapPixels) {
    // The alignment belongs to the key because its horizontal fraction goes into the picture
    // itself. A null result is remembered under its key too.
    Key key{text, pixelSize, wrapPixels, bold, alignment};
    if (haveKey_ && key == key_) return texture_;
    key_ = key;
    haveKey_ = true;
    FontLibrary* f = fonts();
    Image image;
    if (f && !text.empty()) {
        std::vector<std::string> lines = Lines(pixelSize, wrapPixels);
        image = f->RenderLines(lines, pixelSize, bold, AlignmentFractions(alignment).x);
    }
    if (image.empty()) {
        texture_.reset();
    } else if (texture_) {
        // One texture per text, redrawn in place: texts that change every frame (scores, live values)
        // do not leave a trail of textures behind.
        texture_->image() = std::move(image);
        texture_->MarkChanged();
    } else {
        texture_ = std::make_shared<Texture>(std::move(image), "text:" + entity().name);
    }
    return texture_;
}

void Text::DrawUi(UiDrawContext& context) {
    // The negated comparison turns away a NaN size as well as zero and negative ones.
    if (text.empty() || !(fontSize > 0.0f)) return;
    const int px = PixelSize(fontSize * context.scaleFactor);
    // Size 14 at scale 1.5 is drawn with 21 pixels, so one pixel covers 2/3 of a unit and a
    // picture 90 pixels wide spans 60 units.
    const float unitsPerPixel = fontSize / static_cast<float>(px);
    const float wrapPixels = wrap ? context.rect.width / unitsPerPixel : 0.0f;
    const std::shared_ptr<Texture>& texture = Rasterise(px, wrapPixels);
    if (!texture) return;
    const float w = static_cast<float>(texture->width()) * unitsPerPixel;
    const float h = static_cast<float>(texture->height()) * unitsPerPixel;
    const Rect& r = context.rect;
    const Vec2 align = AlignmentFractions(alignment);
    Rect block{r.x + (r.width - w) * align.x, r.y + (r.height - h) * align.y, w, h};
    const Mat4& m = context.localToScreen;
    // Snapping is for elements that are not rotated; the checks on the diagonal also keep the
    // divisions below away from zero.
    if (std::abs(m.m[1][0]) < 1e-6f && std::abs(m.m[0][1]) < 1e-6f && std::abs(m.m[0][0]) > 1e-6f &&
        std::abs(m.m[1][1]) > 1e-6f) {
        // Glyphs drawn between pixels blur: put the block's top-left corner on a whole pixel.
        Vec2 corner = m.MultiplyPoint({block.x, block.yMax(), 0}).xy();
        // The shift is found in pixels and divided back into UI units: at scale 2 a corner at 10.4
        // moves by -0.4 / 2 = -0.2.
        block.x += (std::round(corner.x) - corner.x) / m.m[0][0];
        block.y += (std::round(corner.y) - corner.y) / m.m[1][1];
    }
    AddQuad(context, block, texture, {0.0f, 0.0f}, {1.0f, 1.0f}, DrawColor());
}

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    v.Field("alignment", alignment);
    v.Field("wrap", wrap);
    v.Field("bold", bold);
}

}  // namespace ms
