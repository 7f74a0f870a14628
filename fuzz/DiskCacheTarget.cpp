// The disk cache's entries as a later run finds them: whatever is in the file, the cache hands back only
// the bytes a Store of this very program wrote, and the art library draws a refused piece again and stores
// it anew.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz/FuzzShared.h"
#include "fuzz/LoaderTargets.h"
#include "platform/core/DiskCache.h"
#include "platform/core/Files.h"
#include "platform/render/ArtLibrary.h"

namespace ms::fuzz {

namespace {

constexpr std::string_view kKey = "art/fuzz/piece";
constexpr std::string_view kVersion = "1";

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "disk cache fault: %s\n", what);
    std::abort();
}

ArtPiece Drawn() {
    ArtPiece piece;
    piece.image = Image(3, 2, Color{0.25f, 0.5f, 0.75f, 1.0f});
    piece.pixelsPerUnit = 50.0f;
    return piece;
}

/// What precedes the payload's size in an entry of kKey: magic, stamp size, stamp (as Store writes it).
const std::string& Header(const DiskCache& cache) {
    static const std::string header = [&] {
        if (!cache.Store(kKey, kVersion, "")) Fault("an entry cannot be stored");
        std::string file = *ReadFile(cache.PathOf(kKey));
        return file.substr(0, file.size() - 16);  // without the payload's size and checksum
    }();
    return header;
}

}  // namespace

void LoadDiskCacheEntry(std::string_view input) {
    if (input.empty()) return;
    static const auto folder = Scratch("cache"), again = Scratch("cache-again");
    static const auto cache = std::make_shared<const DiskCache>(folder);
    static const DiskCache check(again);
    const std::string& header = Header(*cache);
    const std::string_view rest = input.substr(1);
    std::string file;
    switch (static_cast<unsigned char>(input[0]) % 3) {
        case 0: file = rest; break;                        // the whole file
        case 1: file = header + std::string(rest); break;  // this program's stamp; sizes, checksum, payload
        default:                                           // a healthy header: only the payload is in doubt
            if (!cache->Store(kKey, kVersion, rest)) Fault("an entry cannot be stored");
            file = *ReadFile(cache->PathOf(kKey));
    }
    if (!WriteScratch(cache->PathOf(kKey), file)) return;

    // Trusted bytes are exactly what a Store of them writes: anything else is a damaged entry let through.
    if (std::optional<std::string> bytes = cache->Load(kKey, kVersion)) {
        if (!check.Store(kKey, kVersion, *bytes)) Fault("an entry cannot be stored");
        if (ReadFile(check.PathOf(kKey)) != file) Fault("a damaged entry was trusted");
    }

    ArtLibrary art;
    art.Add(std::string(kKey), &Drawn);
    art.SetDiskCache(cache);
    std::shared_ptr<Sprite> sprite = art.GetSprite(kKey);
    if (!sprite) return;  // an empty piece read back: it shows as nothing
    const Rect bounds = sprite->localBounds();
    if (!std::isfinite(bounds.x) || !std::isfinite(bounds.y) || !std::isfinite(bounds.width) ||
        !std::isfinite(bounds.height) || !(sprite->pixelsPerUnit > 0.0f))
        Fault("a cached piece with a size that is not finite was trusted");
    // A refused entry is drawn again and stored anew, so the next run reads it.
    if (sprite->texture->width() == 3 && sprite->texture->height() == 2 && !cache->Load(kKey, kVersion))
        Fault("a refused entry was not stored again");
}

}  // namespace ms::fuzz
