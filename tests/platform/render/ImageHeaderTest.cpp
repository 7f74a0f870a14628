// The sizes picture headers claim, read before the image library allocates anything for them.

#include "platform/render/ImageHeader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/render/Image.h"

namespace ms {
namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::string Le16(int v) { return {static_cast<char>(v & 255), static_cast<char>((v >> 8) & 255)}; }
std::string Le32(int v) { return Le16(v & 0xffff) + Le16((v >> 16) & 0xffff); }
std::string Be16(int v) { return {static_cast<char>((v >> 8) & 255), static_cast<char>(v & 255)}; }

std::string Bmp(int w, int h) {
    return "BM" + std::string(12, '\0') + Le32(40) + Le32(w) + Le32(h) + Le16(1) + Le16(24);
}
std::string Gif(int screenW, int screenH, int imageW, int imageH) {
    // A logical screen without a colour table, a comment extension in two sub-blocks, then the image.
    return "GIF89a" + Le16(screenW) + Le16(screenH) + std::string("\0\0\0", 3) + "\x21\xFE\x02hi\x01!" +
           std::string(1, '\0') + "\x2C" + Le16(0) + Le16(0) + Le16(imageW) + Le16(imageH) + std::string(1, '\0');
}
std::string Jpeg(int w, int h) {
    // SOI, an APP0 segment of 16 bytes, fill, then a baseline frame: precision, height, width.
    return "\xFF\xD8\xFF\xE0" + Be16(16) + std::string(14, 'J') + "\xFF\xFF\xC0" + Be16(11) + "\x08" + Be16(h) +
           Be16(w) + std::string(6, '\1');
}

struct Case {
    const char* what;
    std::string bytes;
    const char* format;  ///< nullptr: no header
    long long width, height;
};

TEST(ImageHeader, ReadsTheClaimedSizeOfEachFormatAndNothingElse) {
    const std::string png =
        std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + std::string("\0\1\x86\xa0\0\0\0\x07", 8);
    const std::vector<Case> cases = {
        {"png", png, "PNG", 100000, 7},
        {"png cut before its size", png.substr(0, 20), nullptr, 0, 0},
        {"bmp", Bmp(4, 3), "BMP", 4, 3},
        {"bmp stored top-down", Bmp(4, -3), "BMP", 4, 3},
        {"bmp claiming 196612 x 16777216", Bmp(196612, 16777216), "BMP", 196612, 16777216},
        {"os/2 bmp", "BM" + std::string(12, '\0') + Le32(12) + Le16(640) + Le16(480), "BMP", 640, 480},
        {"gif: not read at all", Gif(1, 1, 60000, 50000), nullptr, 0, 0},
        {"jpeg", Jpeg(64000, 48000), "JPG", 64000, 48000},
        {"jpeg: stray bytes between markers, as its decoder skips them",
         "\xFF\xD8\xFF\xFE" + Be16(2) + "xy" + Jpeg(9, 8).substr(2), "JPG", 9, 8},
        {"jpeg cut in its frame", Jpeg(640, 480).substr(0, 26), nullptr, 0, 0},
        {"jpeg with pixels before a frame", "\xFF\xD8\xFF\xDA" + Be16(2), nullptr, 0, 0},
        {"svg", "<svg width='99999' height='99999'/>", nullptr, 0, 0},
        {"tga-like noise", std::string("\0\0\2\0\0\0\0\0", 8), nullptr, 0, 0},
        {"nothing", "", nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> bytes = Bytes(c.bytes);
        auto header = ImageHeader::Read(bytes);
        if (!c.format) {
            EXPECT_FALSE(header);
            continue;
        }
        ASSERT_TRUE(header);
        EXPECT_EQ(header->format, c.format);
        EXPECT_EQ(header->width, c.width);
        EXPECT_EQ(header->height, c.height);
    }
}

TEST(ImageHeader, DecodeRefusesEveryFormatClaimingAHugeSizeBeforeAllocating) {
    // Each asked the image library for gigabytes (the BMP one, found by fuzzing, aborted the process).
    // The largest PNG a header can claim overflowed the check itself (found by fuzzing).
    const std::string largestPng =
        std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + std::string(8, '\xFF') + std::string("\x08\x06\0\0\0", 5);
    for (const std::string& bytes : {Bmp(196612, 16777216), Jpeg(64000, 48000), largestPng}) {
        std::string error;
        Image image = Image::Decode(std::string_view(bytes), &error);
        EXPECT_TRUE(image.empty());
        EXPECT_NE(error.find("pixels, more than the limit"), std::string::npos) << error;
    }
}

TEST(ImageHeader, APngWhoseChunksRunPastItsBytesIsRefused) {
    // 25 bytes found by fuzzing: the chunk after the signature claims 1.1 GB, over which the image
    // library computed a checksum (1.5 s) before it gave up.
    auto png =
        ReadFile(std::filesystem::path(MOTHERSHIP_FUZZ_CASES) / "fuzz_http_image/png-chunk-claims-a-gigabyte.png");
    ASSERT_TRUE(png);
    std::string error;
    Image image = Image::Decode(std::string_view(*png), &error);
    EXPECT_TRUE(image.empty());
    EXPECT_NE(error.find("the PNG chunk at byte 8 claims 1145458025 bytes, more than the 5 that follow"),
              std::string::npos)
        << error;
    const std::vector<uint8_t> bytes(png->begin(), png->end());
    auto header = ImageHeader::Read(bytes);
    ASSERT_TRUE(header);
    EXPECT_FALSE(header->problem.empty());
}

TEST(ImageHeader, DecodeRefusesFormatsItCannotCheck) {
    // A GIF found by fuzzing: its image claims 1 x 3328 pixels, and the image library's reader asked for a
    // gigabyte (seconds under the sanitizers).
    auto gif = ReadFile(std::filesystem::path(MOTHERSHIP_FUZZ_CASES) / "fuzz_http_image/gif-surface-of-a-gigabyte.gif");
    ASSERT_TRUE(gif);
    for (const std::string& bytes :
         {std::string("<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>"), Gif(1, 1, 2, 2), *gif}) {
        std::string error;
        Image image = Image::Decode(std::string_view(bytes), &error);
        EXPECT_TRUE(image.empty());
        EXPECT_NE(error.find("not a PNG, JPEG or BMP picture"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace ms
