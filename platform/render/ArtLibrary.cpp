#include "platform/render/ArtLibrary.h"

namespace ms {

void ArtLibrary::Add(std::string name, Generator generator) {
    generators_[std::move(name)] = Entry{std::move(generator), nullptr, nullptr};
}

std::vector<std::string> ArtLibrary::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : generators_) out.push_back(name);
    return out;
}

ArtLibrary::Entry* ArtLibrary::Draw(std::string_view name) {
    auto it = generators_.find(name);
    if (it == generators_.end()) return nullptr;
    Entry& e = it->second;
    if (!e.texture && e.generator) {
        ArtPiece piece = e.generator();
        if (piece.image.empty()) return nullptr;
        e.texture = std::make_shared<Texture>(std::move(piece.image), std::string(name), piece.filter);
        e.sprite = Sprite::Whole(e.texture, piece.pixelsPerUnit, piece.pivot);
    }
    return e.texture ? &e : nullptr;
}

std::shared_ptr<Texture> ArtLibrary::GetTexture(std::string_view name) {
    Entry* e = Draw(name);
    return e ? e->texture : nullptr;
}

std::shared_ptr<Sprite> ArtLibrary::GetSprite(std::string_view name) {
    Entry* e = Draw(name);
    return e ? e->sprite : nullptr;
}

}  // namespace ms
