#pragma once
// The GL device's textures: each engine texture uploaded on first use and again after it changes, a plain
// white one for untextured triangles, smaller copies for 3D drawing, and the four samplers (linear or
// point, clamped for 2D art or repeating for 3D surfaces). Part of the GL device (GL types inside).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/GlApi.h"
#include "platform/render/Texture.h"

namespace ms::gl {

class TextureCache {
public:
    /// Makes the samplers and the white texture in the current context.
    void Create(const Api& api, std::function<void(const std::string&)> log);
    /// Deletes everything in the current context.
    void Destroy();

    /// The texture's handle, uploaded if it is new or changed; 0 when it cannot be used (reported once).
    /// `generation` counts the device's recordings: a texture drawn in the current one that must change
    /// calls `flush` first, so that the recorded drawing keeps its old pixels.
    GLuint Upload(const std::shared_ptr<const Texture>& texture, std::uint64_t generation,
                  const std::function<void()>& flush);
    /// Makes the smaller copies 3D drawing samples from afar, once per texture version.
    void MakeMips(const Texture& texture);
    GLuint Sampler(const Texture* texture, bool repeat) const;
    GLuint white() const { return white_; }
    /// Deletes the textures whose engine textures are gone.
    void DropUnused();

private:
    struct Cached {
        GLuint handle = 0;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        std::uint64_t usedIn = 0;       // the recording that last drew it
        std::uint64_t mipsVersion = 0;  // the version whose smaller copies were made
        std::weak_ptr<const Texture> owner;
    };

    const Api* api_ = nullptr;
    std::function<void(const std::string&)> log_;
    GLuint samplers_[4] = {};  // linear clamp, point clamp, linear repeat, point repeat
    GLuint white_ = 0;
    GLint maxSize_ = 0;
    std::unordered_map<std::uint64_t, Cached> textures_;
};

}  // namespace ms::gl
