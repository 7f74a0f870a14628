#pragma once
// The fonts of the UI, opened through SDL2_ttf once per pixel size. The regular face is DejaVu Sans from
// the system (fonts-dejavu-core); $MOTHERSHIP_FONT or SetPath overrides it, and the bold face is the
// file beside it with "-Bold" in its name (else the regular face made bold). Sizes are whole pixels.
// A font that cannot be opened is reported once to the log; texts then measure 0 and draw nothing.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/render/Image.h"

namespace ms {

class Log;

class FontLibrary {
public:
    explicit FontLibrary(Log& log);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// $MOTHERSHIP_FONT when set, else /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf.
    static std::string DefaultPath();
    const std::string& path() const;
    /// Uses another font file from now on (fonts opened so far are closed).
    void SetPath(std::string path);
    /// True when the font file opens.
    bool Available(bool bold = false);

    /// Width in pixels of one line of UTF-8 text.
    int LineWidth(std::string_view utf8, int pixelSize, bool bold);
    /// Height of one line and the distance from one line to the next, in pixels.
    int LineHeight(int pixelSize, bool bold);
    int LineSkip(int pixelSize, bool bold);
    /// White lines whose alpha is the glyphs' coverage, one below the other, each placed across the
    /// widest by `alignX` (0 left, 0.5 centre, 1 right). Empty when nothing can be drawn.
    Image RenderLines(std::span<const std::string> lines, int pixelSize, bool bold, float alignX);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace ms
