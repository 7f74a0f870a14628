/*
 * Draws the frame's 2D draw lists through an SDL_Renderer, on a window or, for headless runs where
 * no window renderer can be made, into a memory surface. CreateSdlRendererDevice hands the device
 * out only once a renderer exists, so the other methods use renderer_ unchecked. A frame runs from
 * BeginFrame through SetViewport, Clear and Draw to EndFrame. Draw gets its SDL textures from a
 * cache keyed by texture id, refreshed when a texture's version differs and swept at the end of
 * the frame.
 */
#include "platform/render/SdlRendererDevice.h"

#include <SDL.h>

#include <unordered_map>

#include "platform/render/DeviceWindow.h"

namespace ms {
namespace {

void Say(std::string* out, std::string text) {
    if (out) *out = std::move(text);
}

// One uploaded texture. The weak owner lets the cache notice that a picture has been let go
// without keeping it alive itself; a null handle records that SDL refused to create the texture at
// this version.
struct CachedTexture {
    SDL_Texture* handle = nullptr;
    uint64_t version = 0;
    std::weak_ptr<const Texture> owner;
};

class SdlRendererDevice final : public RenderDevice {
public:
    explicit SdlRendererDevice(const DeviceOptions& options) : RenderDevice(options) {}
    ~SdlRendererDevice() override {
        // Textures belong to the renderer, and the renderer draws into the surface or window, so
        // they are freed in that order; window_ is a member and goes after this body. This also
        // cleans up after a failed Open, hence the null checks.
        for (auto& [id, cached] : textures_) SDL_DestroyTexture(cached.handle);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    bool Open(std::string* error, std::string* note);

    std::string backendName() const override {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer_, &info) != 0) return "sdl-unknown";
        return std::string("sdl-") + info.name;
    }
    bool CanDraw3D() const override { return false; }
    int width() const override {
        int w, h;
        SizeNow(w, h);
        return w;
    }
    int height() const override {
        int w, h;
        SizeNow(w, h);
        return h;
    }
    bool IsFullscreen() const override { return window_ && window_->IsFullscreen(); }
    void SetFullscreen(bool on) override {
        if (window_) window_->SetFullscreen(on);
    }
    void BeginFrame() override;
    void SetViewport(const PixelRect& rect) override;
    void Clear(Color color) override;
    void ClearDepth() override {}
    void Draw(const DrawList& list) override;
    void Draw3D(const DrawList3D&) override {}
    void EndFrame() override;

protected:
    void Read(Image& out) override;

private:
    // The output size in pixels, which can differ from the requested one after a resize; the
    // requested size stands in when the query fails.
    void SizeNow(int& w, int& h) const {
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
            w = options().width;
            h = options().height;
        }
    }
    SDL_Texture* Upload(const std::shared_ptr<const Texture>& texture);
    void DropUnusedTextures();

    std::unique_ptr<DeviceWindow> window_;
    SDL_Surface* surface_ = nullptr;  // the software fallback draws here
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<uint64_t, CachedTexture> textures_;
    PixelRect viewport_;
};

bool SdlRendererDevice::Open(std::string* error, std::string* note) {
    const DeviceOptions& o = options();
    int w = std::max(o.width, 1), h = std::max(o.height, 1);
    if (o.headless) {
        // SDL's OpenGL renderer on the offscreen driver; software drawing into a surface where even that
        // is missing (it drops the last texel column of rotated quads and is many times slower).
        std::string why;
        window_ = std::make_unique<DeviceWindow>(true, w, h, o.title, false, SDL_WINDOW_OPENGL, &why);
        if (window_->get()) {
            renderer_ = SDL_CreateRenderer(window_->get(), -1, SDL_RENDERER_ACCELERATED);
            if (!renderer_) why = SDL_GetError();
        }
        if (!renderer_) {
            window_.reset();
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
            if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
            if (!renderer_) {
                Say(error, std::string("cannot create a headless renderer: ") + SDL_GetError());
                return false;
            }
            Say(note, "headless drawing uses the software renderer (no OpenGL: " + why +
                          "); rotated sprites lose their last texel column");
        }
    } else {
        window_ = std::make_unique<DeviceWindow>(false, w, h, o.title, o.resizable, 0, error);
        if (!window_->get()) return false;
        Uint32 renderFlags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_->get(), -1, renderFlags);
        // The second try, with no flags, lets SDL pick whatever driver works, software included;
        // vsync is then not asked for.
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_->get(), -1, 0);
        if (!renderer_) {
            Say(error, std::string("cannot create a renderer: ") + SDL_GetError());
            return false;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

SDL_Texture* SdlRendererDevice::Upload(const std::shared_ptr<const Texture>& texture) {
    auto it = textures_.find(texture->id());
    // A matching version returns before image() is called, even when the handle is null: a texture
    // SDL refused is neither retried nor logged again until its version changes.
    if (it != textures_.end() && it->second.version == texture->version()) return it->second.handle;
    const Image& image = texture->image();
    if (image.empty()) return nullptr;
    SDL_Texture* handle = it != textures_.end() ? it->second.handle : nullptr;
    int w = 0, h = 0;
    if (handle) SDL_QueryTexture(handle, nullptr, nullptr, &w, &h);
    // The SDL texture is reused while the size holds. It cannot be resized, so a picture going
    // from 64x64 to 128x64 gets a new one, and the old one is freed first.
    if (!handle || w != image.width() || h != image.height()) {
        if (handle) SDL_DestroyTexture(handle);
        handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width(),
                                   image.height());
        if (!handle) {
            Log("texture " + texture->name() + " cannot be used: " + SDL_GetError());
            textures_[texture->id()] = {nullptr, texture->version(), texture};
            return nullptr;
        }
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    }
    SDL_UpdateTexture(handle, nullptr, image.data(), image.width() * 4);
    // Set on each upload, since a filter change alone raises the version and arrives here with a
    // reused handle.
    SDL_SetTextureScaleMode(handle,
                            texture->filter() == TextureFilter::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    textures_[texture->id()] = {handle, texture->version(), texture};
    return handle;
}

// Frees the SDL textures whose engine texture is gone. Ids are not reused, so such an entry could
// not be found again and would hold its memory until the device closes.
void SdlRendererDevice::DropUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.handle) SDL_DestroyTexture(it->second.handle);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRendererDevice::Read(Image& out) {
    int w, h;
    SizeNow(w, h);
    out.Reshape(w, h);
    // The viewport is lifted so that the read covers the whole output, then put back if one was
    // set.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4);
    SDL_Rect r{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
    if (viewport_.width > 0) SDL_RenderSetViewport(renderer_, &r);
}

void SdlRendererDevice::BeginFrame() {
    if (window_) window_->ApplyRequestedToggle();
    viewport_ = {};
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRendererDevice::SetViewport(const PixelRect& rect) {
    viewport_ = rect;
    SDL_Rect r{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderSetViewport(renderer_, &r);
}

void SdlRendererDevice::Clear(Color color) {
    // SDL_RenderClear ignores the viewport; a camera clears only its own part of the screen.
    Rgba8 c = Rgba8::From(color);
    // Blending is off so that a translucent clear colour replaces the old pixels, alpha included,
    // instead of mixing with them.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    int w, h;
    SizeNow(w, h);
    // Coordinates count from the viewport's corner, so the rectangle starts at 0, 0: with a
    // 400x300 viewport at x = 400 it fills just that part. With no viewport set it takes the full
    // output size.
    SDL_Rect whole{0, 0, viewport_.width > 0 ? viewport_.width : w, viewport_.height > 0 ? viewport_.height : h};
    SDL_RenderFillRect(renderer_, &whole);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRendererDevice::Draw(const DrawList& list) {
    const std::vector<DrawVertex>& vertices = list.vertices();
    const std::vector<int>& indices = list.indices();
    static_assert(sizeof(Rgba8) == sizeof(SDL_Color), "vertex colours are handed to SDL as they are");
    for (const DrawBatch& batch : list.batches()) {
        if (batch.indexCount == 0) continue;
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = batch.blend == DrawBlend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (batch.texture) {
            texture = Upload(batch.texture);
            if (!texture) continue;
            // The blend mode sits on the SDL texture, which the cache shares between batches, so
            // it is set again for each one; untextured geometry takes the renderer's draw blend
            // mode instead.
            SDL_SetTextureBlendMode(texture, blend);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, blend);
        }
        // SDL is given this pointer as vertex 0, so a batch's indices must count from its own
        // first vertex, not from the start of the list.
        const DrawVertex* first = &vertices[batch.firstVertex];
        // One call per batch; passing only the batch's own vertices keeps SDL's per-call checks of every
        // vertex from growing with the whole list.
        int result = SDL_RenderGeometryRaw(renderer_, texture, &first->position.x, sizeof(DrawVertex),
                                           reinterpret_cast<const SDL_Color*>(&first->color), sizeof(DrawVertex),
                                           &first->uv.x, sizeof(DrawVertex), static_cast<int>(batch.vertexCount),
                                           &indices[batch.firstIndex], static_cast<int>(batch.indexCount), sizeof(int));
        if (result != 0) Log(std::string("drawing failed: ") + SDL_GetError());
        ++stats().drawCalls;
        ++stats().vertexUploads;
        stats().triangles += batch.indexCount / 3;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRendererDevice::EndFrame() {
    // Comes before the present, after which SDL leaves the back buffer's contents undefined.
    KeepFrameIfAsked();
    if (IsHeadless()) {
        // Nothing to show; the target keeps the frame until the next one starts. The flush hands the
        // queued commands to the renderer so they do not pile up across frames.
        SDL_RenderFlush(renderer_);
    } else {
        SDL_RenderPresent(renderer_);
    }
    DropUnusedTextures();
    FinishStats();
}

}  // namespace

std::unique_ptr<RenderDevice> CreateSdlRendererDevice(const DeviceOptions& options, std::string* error,
                                                      std::string* note) {
    auto device = std::make_unique<SdlRendererDevice>(options);
    if (!device->Open(error, note)) return nullptr;
    return device;
}

}  // namespace ms
