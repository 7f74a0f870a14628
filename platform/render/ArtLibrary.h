#pragma once
// Art drawn by code, by name ("art/gallery/ship"). Art modules add generators when the engine is
// assembled; the asset loaders draw each piece once, on first use, and hand the same texture to every
// sprite and material that names it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace ms {

/// One drawn piece and how it becomes a sprite.
struct ArtPiece {
    Image image;
    float pixelsPerUnit = 100.0f;
    Vec2 pivot{0.5f, 0.5f};
    TextureFilter filter = TextureFilter::Linear;
};

class ArtLibrary {
public:
    using Generator = std::function<ArtPiece()>;

    /// Adds (or replaces) the generator of a name.
    void Add(std::string name, Generator generator);
    bool Has(std::string_view name) const { return generators_.find(name) != generators_.end(); }
    std::vector<std::string> Names() const;

    /// The piece's texture, drawn on the first call; nullptr for an unknown name or an empty drawing.
    std::shared_ptr<Texture> GetTexture(std::string_view name);
    /// The whole piece as a sprite with the piece's pivot and pixels per unit.
    std::shared_ptr<Sprite> GetSprite(std::string_view name);

private:
    struct Entry {
        Generator generator;
        std::shared_ptr<Texture> texture;
        std::shared_ptr<Sprite> sprite;
    };
    Entry* Draw(std::string_view name);

    std::map<std::string, Entry, std::less<>> generators_;
};

}  // namespace ms
