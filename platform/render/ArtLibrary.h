#pragma once
// Art drawn by code, by name ("art/gallery/ship"). Art modules add generators when the engine is
// assembled; the asset loaders draw each piece once, on first use, and hand the same texture to every
// sprite and material that names it. With a disk cache, a piece drawn by an earlier run of the same
// program and generator version is read back instead of drawn.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DiskCache.h"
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

    /// Adds (or replaces) the generator of a name. Change `version` whenever the drawing changes without
    /// a rebuild of the program (a rebuild alone already makes cached pieces stale).
    void Add(std::string name, Generator generator, std::string version = "1");
    /// Where drawn pieces are kept between runs (null: nowhere).
    void SetDiskCache(std::shared_ptr<const DiskCache> cache) { cache_ = std::move(cache); }
    bool Has(std::string_view name) const { return generators_.find(name) != generators_.end(); }
    std::vector<std::string> Names() const;

    /// The piece's texture, drawn on the first call; nullptr for an unknown name or an empty drawing.
    std::shared_ptr<Texture> GetTexture(std::string_view name);
    /// The same texture, drawn only once its pixels or size are first asked for; nullptr for an unknown
    /// name (an empty drawing shows as an empty texture).
    std::shared_ptr<Texture> GetDeferredTexture(std::string_view name);
    /// The whole piece as a sprite with the piece's pivot and pixels per unit.
    std::shared_ptr<Sprite> GetSprite(std::string_view name);

private:
    /// How the piece becomes a sprite, known once the texture is painted.
    struct Placing {
        float pixelsPerUnit = 100.0f;
        Vec2 pivot{0.5f, 0.5f};
    };
    struct Entry {
        Generator generator;
        std::string version;
        std::shared_ptr<Texture> texture;
        std::shared_ptr<Placing> placing;
        std::shared_ptr<Sprite> sprite;
    };
    /// The entry with its (maybe not yet painted) texture; nullptr for an unknown name.
    Entry* Prepare(std::string_view name);
    Entry* Draw(std::string_view name);

    std::map<std::string, Entry, std::less<>> generators_;
    std::shared_ptr<const DiskCache> cache_;
};

}  // namespace ms
