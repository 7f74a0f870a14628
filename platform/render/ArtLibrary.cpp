#include "platform/render/ArtLibrary.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace ms {

void ArtLibrary::Add(std::string name, Generator generator, std::string version) {
    generators_[std::move(name)] = Entry{std::move(generator), std::move(version), nullptr, nullptr, nullptr};
}

namespace {

// A piece on disk: width, height (int32), pixels per unit, pivot x and y (float), filter (uint8), pixels.
constexpr size_t kHeader = 4 + 4 + 4 + 4 + 4 + 1;

std::string Encode(const ArtPiece& piece) {
    std::string out(kHeader, '\0');
    const std::int32_t w = piece.image.width(), h = piece.image.height();
    const auto filter = static_cast<std::uint8_t>(piece.filter);
    std::memcpy(&out[0], &w, 4);
    std::memcpy(&out[4], &h, 4);
    std::memcpy(&out[8], &piece.pixelsPerUnit, 4);
    std::memcpy(&out[12], &piece.pivot.x, 4);
    std::memcpy(&out[16], &piece.pivot.y, 4);
    std::memcpy(&out[20], &filter, 1);
    out.append(reinterpret_cast<const char*>(piece.image.data()), static_cast<size_t>(w) * h * 4);
    return out;
}

std::optional<ArtPiece> Decode(const std::string& in) {
    if (in.size() < kHeader) return std::nullopt;
    std::int32_t w = 0, h = 0;
    std::uint8_t filter = 0;
    ArtPiece piece;
    std::memcpy(&w, &in[0], 4);
    std::memcpy(&h, &in[4], 4);
    std::memcpy(&piece.pixelsPerUnit, &in[8], 4);
    std::memcpy(&piece.pivot.x, &in[12], 4);
    std::memcpy(&piece.pivot.y, &in[16], 4);
    std::memcpy(&filter, &in[20], 1);
    // Store never keeps an empty piece, so one read back is damaged.
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384 || filter > 1 ||
        in.size() != kHeader + static_cast<size_t>(w) * static_cast<size_t>(h) * 4)
        return std::nullopt;
    // The sprite's quad is the pixels over pixelsPerUnit around the pivot: a tiny or broken scale or pivot
    // would make it infinite or NaN (and every bound drawn or collided from it), so such a piece is drawn
    // again instead.
    const float ppu = piece.pixelsPerUnit;
    const float width = static_cast<float>(w) / ppu, height = static_cast<float>(h) / ppu;
    const float left = -piece.pivot.x * width, bottom = -piece.pivot.y * height;
    if (!(ppu > 0.0f) || !std::isfinite(ppu) || !std::isfinite(left) || !std::isfinite(bottom) ||
        !std::isfinite(left + width) || !std::isfinite(bottom + height))
        return std::nullopt;
    piece.filter = static_cast<TextureFilter>(filter);
    piece.image = Image(w, h);
    std::memcpy(piece.image.data(), in.data() + kHeader, in.size() - kHeader);
    return piece;
}

}  // namespace

std::vector<std::string> ArtLibrary::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : generators_) out.push_back(name);
    return out;
}

ArtLibrary::Entry* ArtLibrary::Prepare(std::string_view name) {
    auto it = generators_.find(name);
    if (it == generators_.end()) return nullptr;
    Entry& e = it->second;
    if (!e.texture && e.generator) {
        // The painter owns a copy of the generator: the texture may outlive the library.
        auto placing = std::make_shared<Placing>();
        e.placing = placing;
        e.texture = std::make_shared<Texture>(
            [generator = e.generator, placing, cache = cache_, key = std::string(name),
             version = e.version](TextureFilter& filter) {
                std::optional<ArtPiece> cached;
                if (cache)
                    if (std::optional<std::string> bytes = cache->Load(key, version)) cached = Decode(*bytes);
                ArtPiece piece = cached ? std::move(*cached) : generator();
                if (cache && !cached && !piece.image.empty()) cache->Store(key, version, Encode(piece));
                placing->pixelsPerUnit = piece.pixelsPerUnit;
                placing->pivot = piece.pivot;
                filter = piece.filter;
                return std::move(piece.image);
            },
            std::string(name));
    }
    return e.texture ? &e : nullptr;
}

ArtLibrary::Entry* ArtLibrary::Draw(std::string_view name) {
    Entry* e = Prepare(name);
    if (!e || e->texture->image().empty()) return nullptr;
    if (!e->sprite) e->sprite = Sprite::Whole(e->texture, e->placing->pixelsPerUnit, e->placing->pivot);
    return e;
}

std::shared_ptr<Texture> ArtLibrary::GetTexture(std::string_view name) {
    Entry* e = Draw(name);
    return e ? e->texture : nullptr;
}

std::shared_ptr<Texture> ArtLibrary::GetDeferredTexture(std::string_view name) {
    Entry* e = Prepare(name);
    return e ? e->texture : nullptr;
}

std::shared_ptr<Sprite> ArtLibrary::GetSprite(std::string_view name) {
    Entry* e = Draw(name);
    return e ? e->sprite : nullptr;
}

}  // namespace ms
