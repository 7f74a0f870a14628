#include "platform/render/RenderDevice.h"

#include <SDL.h>

#include <unordered_map>

namespace ms {
namespace {

void Say(std::string* out, std::string text) {
    if (out) *out = std::move(text);
}

// Video stays up for the rest of the process, with the OpenGL library loaded: unloading Mesa loses (and
// leaks) its driver state, and starting it again costs about 100 ms for every device, which tests open
// many times. Returns false when video cannot start.
bool StartVideoForGood() {
    static bool started = [] {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        SDL_GL_LoadLibrary(nullptr);  // a failure here only means the renderer will not be OpenGL
        return true;
    }();
    return started && SDL_WasInit(SDL_INIT_VIDEO);
}

struct CachedTexture {
    SDL_Texture* handle = nullptr;
    uint64_t version = 0;
    std::weak_ptr<const Texture> owner;
};

}  // namespace

struct RenderDevice::Impl {
    DeviceOptions options;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // the software fallback draws here
    SDL_Renderer* renderer = nullptr;
    std::unordered_map<uint64_t, CachedTexture> textures;
    bool keepFrames = false;
    bool haveKept = false;
    Image kept;
    bool fullscreenWanted = false;
    bool toggleRequested = false;
    PixelRect viewport;

    ~Impl() {
        if (window) SDL_DelEventWatch(&Impl::WatchEvents, this);
        for (auto& [id, cached] : textures) SDL_DestroyTexture(cached.handle);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
    }

    // F11 arrives through whoever pumps the events (the input module); the watch only notes it, and the
    // switch happens at the next frame start, outside SDL's event code.
    static int SDLCALL WatchEvents(void* self, SDL_Event* e) {
        auto* impl = static_cast<Impl*>(self);
        if (e->type == SDL_KEYDOWN && e->key.keysym.scancode == SDL_SCANCODE_F11 && !e->key.repeat)
            impl->toggleRequested = true;
        return 0;
    }

    void SizeNow(int& w, int& h) const {
        if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) {
            w = options.width;
            h = options.height;
        }
    }

    SDL_Texture* Upload(const std::shared_ptr<const Texture>& texture) {
        auto it = textures.find(texture->id());
        if (it != textures.end() && it->second.version == texture->version()) return it->second.handle;
        const Image& image = texture->image();
        if (image.empty()) return nullptr;
        SDL_Texture* handle = it != textures.end() ? it->second.handle : nullptr;
        int w = 0, h = 0;
        if (handle) SDL_QueryTexture(handle, nullptr, nullptr, &w, &h);
        if (!handle || w != image.width() || h != image.height()) {
            if (handle) SDL_DestroyTexture(handle);
            handle = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width(),
                                       image.height());
            if (!handle) {
                if (options.log) options.log("texture " + texture->name() + " cannot be used: " + SDL_GetError());
                textures[texture->id()] = {nullptr, texture->version(), texture};
                return nullptr;
            }
            SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
        }
        SDL_UpdateTexture(handle, nullptr, image.data(), image.width() * 4);
        SDL_SetTextureScaleMode(handle,
                                texture->filter() == TextureFilter::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        textures[texture->id()] = {handle, texture->version(), texture};
        return handle;
    }

    void DropUnusedTextures() {
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.owner.expired()) {
                if (it->second.handle) SDL_DestroyTexture(it->second.handle);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    Image Read() const {
        int w, h;
        SizeNow(w, h);
        Image out(w, h);
        SDL_RenderSetViewport(renderer, nullptr);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4);
        SDL_Rect r{viewport.x, viewport.y, viewport.width, viewport.height};
        if (viewport.width > 0) SDL_RenderSetViewport(renderer, &r);
        return out;
    }
};

RenderDevice::RenderDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RenderDevice::~RenderDevice() = default;

std::unique_ptr<RenderDevice> RenderDevice::Create(const DeviceOptions& options, std::string* error,
                                                   std::string* note) {
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    int w = std::max(options.width, 1), h = std::max(options.height, 1);

    if (options.headless) {
        // The offscreen driver gives a real OpenGL renderer without a display. The software renderer is
        // the fallback only: it drops the last texel column of rotated quads and is many times slower.
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
            StartVideoForGood();
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        }
        std::string why;
        if (SDL_WasInit(SDL_INIT_VIDEO)) {
            impl->window = SDL_CreateWindow(options.title.c_str(), 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            if (impl->window) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED);
            if (!impl->renderer) why = SDL_GetError();
        } else {
            why = SDL_GetError();
        }
        if (!impl->renderer) {
            if (impl->window) SDL_DestroyWindow(impl->window);
            impl->window = nullptr;
            impl->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
            if (impl->surface) impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
            if (!impl->renderer) {
                Say(error, std::string("cannot create a headless renderer: ") + SDL_GetError());
                return nullptr;
            }
            Say(note, "headless drawing uses the software renderer (no OpenGL: " + why +
                          "); rotated sprites lose their last texel column");
        }
    } else {
        if (!SDL_WasInit(SDL_INIT_VIDEO) && !StartVideoForGood()) {
            Say(error, std::string("cannot start video: ") + SDL_GetError());
            return nullptr;
        }
        Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
        impl->window =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (!impl->window) {
            Say(error, std::string("cannot open a window: ") + SDL_GetError());
            return nullptr;
        }
        Uint32 renderFlags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        impl->renderer = SDL_CreateRenderer(impl->window, -1, renderFlags);
        if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, 0);
        if (!impl->renderer) {
            Say(error, std::string("cannot create a renderer: ") + SDL_GetError());
            return nullptr;
        }
        SDL_AddEventWatch(&Impl::WatchEvents, impl.get());
    }
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<RenderDevice>(new RenderDevice(std::move(impl)));
}

bool RenderDevice::IsHeadless() const { return impl_->options.headless; }

std::string RenderDevice::backendName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(impl_->renderer, &info) != 0) return "unknown";
    return info.name;
}

int RenderDevice::width() const {
    int w, h;
    impl_->SizeNow(w, h);
    return w;
}

int RenderDevice::height() const {
    int w, h;
    impl_->SizeNow(w, h);
    return h;
}

bool RenderDevice::IsFullscreen() const {
    return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void RenderDevice::SetFullscreen(bool on) {
    if (!impl_->window || IsHeadless()) return;
    SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void RenderDevice::BeginFrame() {
    if (impl_->toggleRequested) {
        impl_->toggleRequested = false;
        SetFullscreen(!IsFullscreen());
    }
    impl_->viewport = {};
    SDL_RenderSetViewport(impl_->renderer, nullptr);
    SDL_SetRenderDrawColor(impl_->renderer, 0, 0, 0, 255);
    SDL_RenderClear(impl_->renderer);
}

void RenderDevice::SetViewport(const PixelRect& rect) {
    impl_->viewport = rect;
    SDL_Rect r{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderSetViewport(impl_->renderer, &r);
}

void RenderDevice::Clear(Color color) {
    // SDL_RenderClear ignores the viewport; a camera clears only its own part of the screen.
    Rgba8 c = Rgba8::From(color);
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, c.a);
    int w, h;
    impl_->SizeNow(w, h);
    SDL_Rect whole{0, 0, impl_->viewport.width > 0 ? impl_->viewport.width : w,
                   impl_->viewport.height > 0 ? impl_->viewport.height : h};
    SDL_RenderFillRect(impl_->renderer, &whole);
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
}

void RenderDevice::Draw(const DrawList& list) {
    const std::vector<DrawVertex>& vertices = list.vertices();
    const std::vector<int>& indices = list.indices();
    static_assert(sizeof(Rgba8) == sizeof(SDL_Color), "vertex colours are handed to SDL as they are");
    for (const DrawBatch& batch : list.batches()) {
        if (batch.indexCount == 0) continue;
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = batch.blend == DrawBlend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (batch.texture) {
            texture = impl_->Upload(batch.texture);
            if (!texture) continue;
            SDL_SetTextureBlendMode(texture, blend);
        } else {
            SDL_SetRenderDrawBlendMode(impl_->renderer, blend);
        }
        const DrawVertex* first = &vertices[batch.firstVertex];
        // One call per batch; passing only the batch's own vertices keeps SDL's per-call checks of every
        // vertex from growing with the whole list.
        int result = SDL_RenderGeometryRaw(impl_->renderer, texture, &first->position.x, sizeof(DrawVertex),
                                           reinterpret_cast<const SDL_Color*>(&first->color), sizeof(DrawVertex),
                                           &first->uv.x, sizeof(DrawVertex), static_cast<int>(batch.vertexCount),
                                           &indices[batch.firstIndex], static_cast<int>(batch.indexCount), sizeof(int));
        if (result != 0 && impl_->options.log) impl_->options.log(std::string("drawing failed: ") + SDL_GetError());
    }
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
}

void RenderDevice::EndFrame() {
    if (impl_->keepFrames) {
        impl_->kept = impl_->Read();
        impl_->haveKept = true;
    }
    if (IsHeadless()) {
        // Nothing to show; the target keeps the frame until the next one starts. The flush hands the
        // queued commands to the renderer so they do not pile up across frames.
        SDL_RenderFlush(impl_->renderer);
    } else {
        SDL_RenderPresent(impl_->renderer);
    }
    impl_->DropUnusedTextures();
}

void RenderDevice::SetKeepFrames(bool keep) {
    impl_->keepFrames = keep;
    if (!keep) impl_->haveKept = false;
}

Image RenderDevice::LastFrame() const {
    if (impl_->haveKept) return impl_->kept;
    return impl_->Read();
}

}  // namespace ms
