/*
 * Decodes image bytes held in memory into an RGBA picture, leaving the choice of format to
 * SDL_image. DecodeImage looks at a PNG's header first, then loads, checks the size of the
 * resulting surface, converts it and copies the rows out. Failures return an empty image with the
 * reason in `error`, which may be null.
 */
#include "platform/render/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstdint>
#include <cstring>

namespace ms {
namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Widens each byte before shifting, as a byte promoted to int could be shifted into the sign bit.
// The bytes 00 00 02 80 give 640.
uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

/// The size a PNG claims in its header; false for bytes that are not a PNG.
bool PngSize(std::string_view bytes, long long& width, long long& height) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // The IHDR chunk comes first in a PNG: after the 8-byte signature and the chunk's 4-byte
    // length and 4-byte type, width starts at 16 and height at 20, hence the minimum of 24 bytes.
    width = BigEndian32(p + 16);
    height = BigEndian32(p + 20);
    return true;
}

}  // namespace

Image DecodeImage(std::string_view bytes, std::string* error) {
    if (bytes.empty()) {
        SetError(error, "not an image: the data is empty");
        return {};
    }
    // SDL takes the length as an int, so a larger size could not be passed on.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        SetError(error, "not decoded: the data is larger than 2 GiB");
        return {};
    }
    // The image library allocates what the header claims before it reads a single pixel.
    long long w = 0, h = 0;
    if (PngSize(bytes, w, h) && (w <= 0 || h <= 0 || w * h > kMaxDecodedPixels)) {
        SetError(error, "not decoded: the PNG claims " + std::to_string(w) + " x " + std::to_string(h) +
                            " pixels, more than the limit of " + std::to_string(kMaxDecodedPixels));
        return {};
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) {
        SetError(error, std::string("cannot read the data: ") + SDL_GetError());
        return {};
    }
    // The library closes the stream itself, also when loading fails, so closing it here would free
    // it twice.
    SDL_Surface* loaded = IMG_Load_RW(source, /*freesrc=*/1);
    if (!loaded) {
        SetError(error, std::string("not an image (") + IMG_GetError() + ")");
        return {};
    }
    // Covers the other formats too, whose headers are not read above; widened first so that the
    // product cannot overflow int.
    if (static_cast<long long>(loaded->w) * loaded->h > kMaxDecodedPixels) {
        SDL_FreeSurface(loaded);
        SetError(error, "not decoded: the picture is larger than the limit of " + std::to_string(kMaxDecodedPixels) +
                            " pixels");
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        SetError(error, std::string("cannot convert the picture: ") + SDL_GetError());
        return {};
    }
    Image out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Source rows advance by `pitch`, which may include padding, and target rows by exactly w * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace ms
