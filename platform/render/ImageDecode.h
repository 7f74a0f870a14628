#pragma once
// Decodes a picture held in memory (a PNG, a JPEG, or another format the image library reads), such as
// a downloaded body, into an RGBA8 image.

#include <string>
#include <string_view>

#include "platform/render/Image.h"

namespace ms {

/// Largest picture decoded, in pixels (8192 x 8192, 256 MiB of RGBA): a small file that claims a huge
/// size is refused before its pixels are allocated.
inline constexpr long long kMaxDecodedPixels = 1ll << 26;

/// The picture in `bytes`; an empty image and the reason in `error` when they are not a picture the
/// image library reads, or the picture is larger than kMaxDecodedPixels.
Image DecodeImage(std::string_view bytes, std::string* error = nullptr);

}  // namespace ms
