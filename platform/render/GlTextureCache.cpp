/*
 * Keeps GPU copies of engine textures in a map keyed by texture id, and owns the samplers they are
 * drawn with. Create must come first, because uploads go through the API pointer it stores;
 * Destroy clears that pointer again. Upload turns a texture into a handle and sends pixels only
 * when the version differs from the stored one, MakeMips then works on what Upload stored, and
 * DropUnused removes entries whose engine texture has died.
 */
#include "platform/render/GlTextureCache.h"

namespace ms::gl {

// Only the address of `api` is kept, so that object must stay alive until Destroy.
void TextureCache::Create(const Api& api, std::function<void(const std::string&)> log) {
    api_ = &api;
    log_ = std::move(log);
    api.GetIntegerv(MAX_TEXTURE_SIZE, &maxSize_);
    api.GenSamplers(4, samplers_);
    // Bit 0 of the index means point filtering and bit 1 repeating, the layout Sampler computes as
    // well: index 3 is point and repeat.
    for (int i = 0; i < 4; ++i) {
        GLint filter = (i & 1) ? NEAREST : LINEAR;
        GLint wrap = (i & 2) ? REPEAT : CLAMP_TO_EDGE;
        // 3D surfaces (the repeating samplers) shrink with distance and take the smaller copies; 2D art
        // is drawn near its own size and samples the full picture, as SDL's renderer did.
        GLint minify = !(i & 2) ? filter : (i & 1) ? NEAREST_MIPMAP_NEAREST : LINEAR_MIPMAP_LINEAR;
        api.SamplerParameteri(samplers_[i], TEXTURE_MIN_FILTER, minify);
        api.SamplerParameteri(samplers_[i], TEXTURE_MAG_FILTER, filter);
        api.SamplerParameteri(samplers_[i], TEXTURE_WRAP_S, wrap);
        api.SamplerParameteri(samplers_[i], TEXTURE_WRAP_T, wrap);
    }
    const uint8_t white[4] = {255, 255, 255, 255};
    api.GenTextures(1, &white_);
    api.BindTexture(TEXTURE_2D, white_);
    api.PixelStorei(UNPACK_ALIGNMENT, 1);
    api.PixelStorei(PACK_ALIGNMENT, 1);
    api.TexImage2D(TEXTURE_2D, 0, static_cast<GLint>(RGBA8), 1, 1, 0, RGBA, UNSIGNED_BYTE, white);
}

void TextureCache::Destroy() {
    if (!api_) return;
    for (auto& [id, cached] : textures_)
        if (cached.handle) api_->DeleteTextures(1, &cached.handle);
    textures_.clear();
    if (white_) api_->DeleteTextures(1, &white_);
    if (samplers_[0]) api_->DeleteSamplers(4, samplers_);
    white_ = 0;
    samplers_[0] = 0;
    api_ = nullptr;
}

GLuint TextureCache::Upload(const std::shared_ptr<const Texture>& texture, std::uint64_t generation,
                            const std::function<void()>& flush) {
    auto it = textures_.find(texture->id());
    if (it != textures_.end() && it->second.version == texture->version()) {
        // A hit counts as a use too, so a change later in the same recording still triggers the
        // flush below.
        it->second.usedIn = generation;
        return it->second.handle;
    }
    const Image& image = texture->image();
    if (image.empty()) return 0;
    if (image.width() > maxSize_ || image.height() > maxSize_) {
        if (log_)
            log_("texture " + texture->name() + " cannot be used: " + std::to_string(image.width()) + "x" +
                 std::to_string(image.height()) + " is larger than the card's " + std::to_string(maxSize_));
        Cached& refused = textures_[texture->id()];
        // With the version stored, later calls for it are hits that return 0, so the message is
        // logged once per version.
        refused.version = texture->version();
        refused.owner = texture;
        return refused.handle = 0;
    }
    // Recorded calls still to be drawn must see the old pixels; they go out before the new ones arrive.
    if (it != textures_.end() && it->second.usedIn == generation) flush();
    Cached& cached = textures_[texture->id()];
    if (!cached.handle) api_->GenTextures(1, &cached.handle);
    api_->BindTexture(TEXTURE_2D, cached.handle);
    // A new entry has size 0 x 0, so its first upload allocates storage; a later one of equal size
    // overwrites that storage in place.
    if (cached.width != image.width() || cached.height != image.height())
        api_->TexImage2D(TEXTURE_2D, 0, static_cast<GLint>(RGBA8), image.width(), image.height(), 0, RGBA,
                         UNSIGNED_BYTE, image.data());
    else
        api_->TexSubImage2D(TEXTURE_2D, 0, 0, 0, image.width(), image.height(), RGBA, UNSIGNED_BYTE, image.data());
    cached.width = image.width();
    cached.height = image.height();
    cached.version = texture->version();
    cached.owner = texture;
    cached.usedIn = generation;
    return cached.handle;
}

// Call it after Upload of the same version: the copies come from the pixels on the card, yet are
// marked with the texture's current version. Upload fills level 0 alone, and OpenGL treats a
// texture without its smaller levels as incomplete under the mipmapping filters of the repeating
// samplers.
void TextureCache::MakeMips(const Texture& texture) {
    auto it = textures_.find(texture.id());
    if (it == textures_.end() || !it->second.handle || it->second.mipsVersion == texture.version()) return;
    api_->BindTexture(TEXTURE_2D, it->second.handle);
    api_->GenerateMipmap(TEXTURE_2D);
    it->second.mipsVersion = texture.version();
}

GLuint TextureCache::Sampler(const Texture* texture, bool repeat) const {
    int index = (texture && texture->filter() == TextureFilter::Point ? 1 : 0) + (repeat ? 2 : 0);
    return samplers_[index];
}

void TextureCache::DropUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.handle) api_->DeleteTextures(1, &it->second.handle);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace ms::gl
