#include "platform/render/ImageHeader.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace ms {
namespace {

/// Reads fixed-width integers from a byte span; every read past the end gives 0 and marks it short.
struct Reader {
    std::span<const uint8_t> bytes;
    bool isShort = false;

    uint32_t Byte(size_t at) {
        if (at >= bytes.size()) {
            isShort = true;
            return 0;
        }
        return bytes[at];
    }
    uint32_t Be16(size_t at) { return (Byte(at) << 8) | Byte(at + 1); }
    uint32_t Be32(size_t at) { return (Be16(at) << 16) | Be16(at + 2); }
    uint32_t Le16(size_t at) { return Byte(at) | (Byte(at + 1) << 8); }
    uint32_t Le32(size_t at) { return Le16(at) | (Le16(at + 2) << 16); }
    bool StartsWith(const char* magic, size_t length) const {
        return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
    }
};

std::optional<ImageHeader> Png(Reader& r) {
    // The first chunk is IHDR: width and height as big-endian 32-bit numbers.
    ImageHeader header{"PNG", r.Be32(16), r.Be32(20), {}};
    if (r.isShort) return header;
    // Every chunk (length, type, data, checksum) must lie within the bytes, up to the last one (IEND).
    const size_t size = r.bytes.size();
    for (size_t at = 8;;) {
        if (size - at < 12) {
            header.problem = "the PNG is cut short at byte " + std::to_string(at);
            break;
        }
        const size_t length = r.Be32(at);
        if (length > size - at - 12) {
            header.problem = "the PNG chunk at byte " + std::to_string(at) + " claims " + std::to_string(length) +
                             " bytes, more than the " + std::to_string(size - at - 12) + " that follow";
            break;
        }
        if (std::memcmp(r.bytes.data() + at + 4, "IEND", 4) == 0) break;
        at += 12 + length;
    }
    return header;
}

std::optional<ImageHeader> Bmp(Reader& r) {
    const uint32_t infoSize = r.Le32(14);
    if (infoSize == 12)  // the old OS/2 header: 16-bit sizes
        return ImageHeader{"BMP", r.Le16(18), r.Le16(20), {}};
    // Signed 32-bit: a negative height is a picture stored top-down.
    const auto w = static_cast<int32_t>(r.Le32(18));
    const auto h = static_cast<int32_t>(r.Le32(22));
    return ImageHeader{"BMP", std::llabs(w), std::llabs(h), {}};
}

std::optional<ImageHeader> Jpeg(Reader& r) {
    // Markers follow one another, each with its length, up to a start-of-frame with the size.
    size_t at = 2;
    while (!r.isShort) {
        if (r.Byte(at) != 0xFF) {  // the decoder skips bytes between markers to the next 0xFF
            ++at;
            continue;
        }
        const uint32_t marker = r.Byte(at + 1);
        if (marker == 0xFF) {  // fill bytes before a marker
            ++at;
            continue;
        }
        const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (isFrame) return ImageHeader{"JPG", r.Be16(at + 7), r.Be16(at + 5), {}};
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;   // the end, or pixels, before any frame
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
            at += 2;
            continue;
        }
        at += 2 + r.Be16(at + 2);
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> ImageHeader::Read(std::span<const uint8_t> bytes) {
    Reader r{bytes};
    std::optional<ImageHeader> header;
    if (r.StartsWith("\x89PNG\r\n\x1a\n", 8))
        header = Png(r);
    else if (r.StartsWith("\xFF\xD8\xFF", 3))
        header = Jpeg(r);
    else if (r.StartsWith("BM", 2))
        header = Bmp(r);
    if (r.isShort) return std::nullopt;
    return header;
}

}  // namespace ms
