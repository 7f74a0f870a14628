#pragma once
// The size a picture's header claims, read before any decoding: the image library allocates what the
// header says before it reads a single pixel, so a download of a few bytes could ask for gigabytes. Knows
// PNG, JPEG and BMP; anything else is not read at all. GIF is left out on purpose: the image library's GIF
// reader made a surface of a gigabyte from a 96-byte file whose image claims 1 x 3328 pixels.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace ms {

struct ImageHeader {
    /// The format's name as the image library knows it: "PNG", "JPG" or "BMP".
    std::string format;
    /// The claimed size in pixels (as the header says: not yet checked against the data).
    long long width = 0;
    long long height = 0;
    /// Why the data cannot be a whole picture of its format although its header reads ("" when nothing
    /// was found): a PNG chunk that claims more bytes than follow made the image library checksum
    /// gigabytes that are not there.
    std::string problem;

    /// The header at the start of `bytes`; nothing when they do not start like one of the formats, or
    /// when the header is cut short before its size.
    static std::optional<ImageHeader> Read(std::span<const uint8_t> bytes);
};

}  // namespace ms
