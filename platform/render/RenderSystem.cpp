/*
 * Works out each frame which renderers the enabled cameras see and, where a device exists, draws
 * those cameras one after the other. Render marks visibility and opens the device's frame, and
 * EndFrame closes it, so other modules can draw in between. The marking needs no device and
 * therefore runs headless too. Cameras, lights and renderers are held as plain pointers, so each
 * must be removed before it is destroyed. Sky, sorting layers, ambient light and the lists of
 * problems already reported belong to the scene and are reset when it unloads.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"

namespace ms {
namespace {

// The size test comes first because the subtraction would wrap for a string shorter than the
// suffix. Case counts: "a.PNG" does not end with ".png".
bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The log callback keeps a reference to the engine, so the engine must outlive the device opened
// with these options.
DeviceOptions OptionsFor(Engine& engine, bool headless) {
    DeviceOptions o;
    o.headless = headless;
    o.width = engine.config().width;
    o.height = engine.config().height;
    o.log = [&engine](const std::string& line) { engine.log().Write("Render: " + line); };
    if (!ParseDeviceKind(engine.config().device, o.kind))
        engine.log().Write("Render: unknown device \"" + engine.config().device + "\"; choosing one");
    return o;
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : Subsystem(engine) {
    // Done before the headless return below, since headless runs load assets as well.
    RegisterLoaders();
    if (engine.diskCache().enabled()) art_.SetDiskCache(std::make_shared<DiskCache>(engine.diskCache()));
    if (engine.config().headless) return;
    std::string error, note;
    device_ = RenderDevice::Create(OptionsFor(engine, false), &error, &note);
    // A note can come with a working device (a fallback was taken), so it is logged apart from the
    // error.
    if (!note.empty()) engine.log().Write("Render: " + note);
    if (!device_) {
        // A windowed run without a window would wait forever for a close that cannot come.
        engine.log().Write("Render: " + error + "; quitting");
        engine.RequestQuit();
    }
}

RenderSystem::~RenderSystem() = default;

// Does nothing when a device is already there. Otherwise it asks for a headless target, even in a
// run that was configured for a window but could not open one.
bool RenderSystem::EnableDrawing() {
    if (device_) return true;
    std::string error, note;
    device_ = RenderDevice::Create(OptionsFor(engine(), true), &error, &note);
    if (!note.empty()) engine().log().Write("Render: " + note);
    if (!device_) engine().log().Write("Render: " + error);
    return device_ != nullptr;
}

void RenderSystem::PrepareScreenshot() {
    // Only a window needs the copy, because its frame is gone once shown; a headless target can
    // still be read afterwards.
    if (EnableDrawing()) device_->SetKeepFrames(!device_->IsHeadless());
}

// A device that has not finished a frame yet has nothing to show, hence the second condition.
Image RenderSystem::LastFrame() const { return device_ && drewAFrame_ ? device_->LastFrame() : Image{}; }

int RenderSystem::screenWidth() const { return device_ ? device_->width() : engine().config().width; }

int RenderSystem::screenHeight() const { return device_ ? device_->height() : engine().config().height; }

void RenderSystem::SetSortingLayers(std::vector<std::string> names) {
    // A list without "Default" gets it at the front, the backmost place: {"Back", "Front"} becomes
    // {"Default", "Back", "Front"}. A list that names it keeps its own order.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    sortingLayers_ = std::move(names);
}

int RenderSystem::SortingLayerIndex(std::string_view name) const {
    auto it = std::find(sortingLayers_.begin(), sortingLayers_.end(), name);
    // This second search succeeds because "Default" is kept in the list, so the index returned is
    // valid.
    if (it == sortingLayers_.end()) it = std::find(sortingLayers_.begin(), sortingLayers_.end(), "Default");
    return static_cast<int>(it - sortingLayers_.begin());
}

// Entries are keyed by texture id and rebuilt when the texture's version has moved on. The texture
// must not be null.
std::shared_ptr<Texture> RenderSystem::Silhouette(const std::shared_ptr<Texture>& texture) {
    SilhouetteEntry& e = silhouettes_[texture->id()];
    if (!e.silhouette || e.version != texture->version()) {
        Image white(texture->width(), texture->height());
        const Image& src = texture->image();
        for (int y = 0; y < white.height(); ++y)
            for (int x = 0; x < white.width(); ++x) white.SetPixel(x, y, Rgba8{255, 255, 255, src.GetPixel(x, y).a});
        e.silhouette =
            std::make_shared<Texture>(std::move(white), texture->name() + " (silhouette)", texture->filter());
        e.version = texture->version();
        // Held weakly, so the cache does not keep the source alive and EndFrame can tell when it
        // is gone.
        e.source = texture;
    }
    return e.silhouette;
}

void RenderSystem::Add(Camera& camera) { cameras_.push_back(&camera); }

void RenderSystem::Remove(Camera& camera) { std::erase(cameras_, &camera); }

void RenderSystem::Add(Light& light) { lights_.push_back(&light); }

void RenderSystem::Remove(Light& light) { std::erase(lights_, &light); }

// Lights are tried in the order they were added and the first enabled one decides; the others add
// nothing.
Lighting3D RenderSystem::Lighting() const {
    Lighting3D l;
    for (const Light* light : lights_) {
        if (!light->IsActiveAndEnabled()) continue;
        l.direction = light->transform().forward();
        // A negative intensity counts as 0. Colours are not capped here: (1, 0.5, 0) at intensity
        // 2 gives (2, 1, 0).
        float k = std::max(light->intensity, 0.0f);
        l.color = {light->color.r * k, light->color.g * k, light->color.b * k, 1.0f};
        l.ambient = ambient_;
        return l;
    }
    l.color = Color::Black();
    l.ambient = Color::White();
    return l;
}

// Reads the device's name, so it may only be called while one exists. The flag lets the first
// camera through and stays set until the scene unloads.
void RenderSystem::ReportMissing3D(const Camera& camera) {
    if (reportedMissing3D_) return;
    reportedMissing3D_ = true;
    engine().log().Write("Render: " + camera.entity().Path() +
                         " sees 3D meshes, which need OpenGL 3.3 or OpenGL ES 3.0; the " + device_->backendName() +
                         " device draws 2D only, so they are left out");
}

uint64_t RenderSystem::Add(Renderer& renderer) {
    renderers_.push_back(&renderer);
    // Indices start at 1 and are not reused after a removal, so renderers that tie on all else
    // keep a fixed order.
    return nextCreation_++;
}

void RenderSystem::Remove(Renderer& renderer) { std::erase(renderers_, &renderer); }

void RenderSystem::Render() {
    ++renderedFrames_;
    // The lists live on from frame to frame: a steady frame allocates nothing.
    std::vector<Camera*>& active = frameCameras_;
    active.clear();
    for (Camera* c : cameras_)
        if (c->IsActiveAndEnabled()) active.push_back(c);
    // A stable insertion sort: a few cameras, and std::stable_sort would take a buffer every frame.
    for (size_t i = 1; i < active.size(); ++i)
        for (size_t j = i; j > 0 && active[j]->depth < active[j - 1]->depth; --j) std::swap(active[j], active[j - 1]);
    // From here on, index i means the same camera in active, views, around and seen.
    std::vector<CameraView>& views = frameViews_;
    views.clear();
    for (Camera* c : active) views.push_back(c->View());
    std::vector<std::pair<Vec3, Vec3>>& around = frameViewBoxes_;
    around.resize(views.size());
    for (size_t i = 0; i < views.size(); ++i) views[i].WorldBoxAround(around[i].first, around[i].second);

    std::vector<std::vector<Renderer*>>& seen = frameSeen_;
    // The outer list only grows. With fewer cameras than before, the spare lists stay behind,
    // emptied, and keep their storage.
    if (seen.size() < active.size()) seen.resize(active.size());
    for (auto& list : seen) list.clear();
    for (Renderer* r : renderers_) {
        bool visible = false;
        Vec3 lo, hi;
        if (!r->IsActiveAndEnabled()) {
            // Without this a renderer switched off while in view would stay marked as visible.
            r->SetVisible(false);
            continue;
        }
        // Comes before the visibility tests, so a wrong layer name is reported even for a renderer
        // no camera sees.
        CheckSortingLayer(*r);
        // A box that holds the renderer's and that no camera sees: the renderer is not seen, and what it
        // would have to build for its exact box (a skeleton's mesh) is never built. A cheap box that is
        // seen may have a tighter one, dearer but still cheaper than the exact box.
        auto unseen = [&] {
            // Two boxes miss each other when they are apart on any one axis. Boxes that just touch
            // count as meeting. With no active camera the list is empty and every box counts as
            // missed.
            auto missed = [&](const std::pair<Vec3, Vec3>& b) {
                return hi.x < b.first.x || lo.x > b.second.x || hi.y < b.first.y || lo.y > b.second.y ||
                       hi.z < b.first.z || lo.z > b.second.z;
            };
            // Most unseen renderers are far from every view: the boxes around the views tell at once.
            return std::all_of(around.begin(), around.end(), missed) ||
                   std::none_of(views.begin(), views.end(),
                                [&](const CameraView& v) { return v.SeesWorldBox(lo, hi); });
        };
        // The lambda reads lo and hi by reference, so its second call tests the tighter box that
        // was just written there. When a bound is not available or is seen, the exact test below
        // decides.
        if (r->WorldBoundsAtMost(lo, hi) && (unseen() || (r->TighterWorldBoundsAtMost(lo, hi) && unseen()))) {
            r->SetVisible(false);
            continue;
        }
        // A renderer that reports no bounds ends up not visible. One seen by several cameras goes
        // into each of their lists.
        if (r->WorldBounds(lo, hi))
            for (size_t i = 0; i < views.size(); ++i)
                if (views[i].SeesWorldBox(lo, hi)) {
                    visible = true;
                    seen[i].push_back(r);
                }
        r->SetVisible(visible);
    }

    // Without a device frameOpen_ stays false, and EndFrame then does nothing.
    if (!device_) return;
    device_->BeginFrame();
    frameOpen_ = true;
    for (size_t i = 0; i < active.size(); ++i) DrawCamera(*active[i], seen[i]);
}

void RenderSystem::CheckSortingLayer(const Renderer& r) {
    if (std::find(sortingLayers_.begin(), sortingLayers_.end(), r.sortingLayer) != sortingLayers_.end()) return;
    if (std::find(reportedLayers_.begin(), reportedLayers_.end(), r.sortingLayer) != reportedLayers_.end()) return;
    reportedLayers_.push_back(r.sortingLayer);
    engine().log().Write("Render: " + r.entity().Path() + ": unknown sorting layer \"" + r.sortingLayer +
                         "\", drawn in \"Default\"");
}

void RenderSystem::DrawCamera(Camera& camera, const std::vector<Renderer*>& seen) {
    CameraView view = camera.View();
    if (view.viewport.width <= 0 || view.viewport.height <= 0) return;
    // Must come before the clearing, which fills only the current viewport; otherwise one camera
    // would wipe another's part of the screen.
    device_->SetViewport(view.viewport);
    // A camera set to Skybox in a scene without a sky falls through to its background colour.
    if (camera.clearFlags == CameraClear::Skybox && sky_)
        PaintSky(camera);
    else if (camera.clearFlags != CameraClear::Nothing)
        device_->Clear(camera.backgroundColor);

    struct Item {
        int layer;
        int order;
        float depth;
        uint64_t creation;
        Renderer* renderer;
    };
    std::vector<Item> items;
    items.reserve(seen.size());
    for (Renderer* r : seen) {
        int layer = SortingLayerIndex(r->sortingLayer);
        // Depth is measured at the renderer's position, not at the nearest point of its bounds.
        items.push_back({layer, r->sortingOrder, view.ToCamera(r->transform().position()).z, r->creationIndex(), r});
    }
    // Creation indices differ, so no two items compare equal and the unstable std::sort still
    // gives the same order every frame. With equal layer and order, an item at depth 10 is drawn
    // before one at depth 4.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;  // farther first, so nearer ones cover them
        return a.creation < b.creation;
    });
    DrawList list;
    DrawList3D list3d;
    const bool perspective = !view.orthographic;
    const bool threeD = perspective && device_->CanDraw3D();
    if (threeD) {
        list3d.viewProjection = view.ViewProjection();
        list3d.eye = camera.transform().position();
        list3d.lighting = Lighting();
    }
    // A null 3D list tells the renderers that only flat drawing is possible here.
    DrawContext context{view, list, *this, threeD ? &list3d : nullptr};
    for (const Item& item : items) {
        // Only perspective cameras leave 3D renderers out. Under an orthographic camera they are
        // still asked to draw, with the null 3D list.
        if (perspective && !threeD && item.renderer->Is3D()) {
            ReportMissing3D(camera);
            continue;
        }
        item.renderer->Draw(context);
    }
    if (threeD && !list3d.empty()) {
        // 3D first, with depth; what is drawn flat (sprites) lies over it.
        list3d.Sort();
        // Each camera starts with fresh depth, so meshes drawn by an earlier camera in the same
        // area cannot hide its own.
        device_->ClearDepth();
        device_->Draw3D(list3d);
    }
    device_->Draw(list);
}

void RenderSystem::PaintSky(const Camera& camera) {
    // Laid down first so that the background colour shows through where the sky's texture is
    // transparent.
    device_->Clear(camera.backgroundColor);
    if (!sky_->mainTexture) {
        device_->Clear(sky_->color());
        return;
    }
    // The sky fills the camera's part of the screen, whatever the camera's position: it is infinitely far.
    PixelRect vp = camera.PixelViewport();
    // The corners run from 0 to the viewport's size without its x and y, as DrawCamera has already
    // set the viewport. A texture scale of (2, 1) with no offset makes u run from 0 to 2 across
    // the width.
    float w = static_cast<float>(vp.width), h = static_cast<float>(vp.height);
    Vec2 s = sky_->mainTextureScale, o = sky_->mainTextureOffset;
    Rgba8 c = Rgba8::From(sky_->color());
    DrawVertex v[4] = {{{0, h}, c, {o.x, o.y + s.y}},
                       {{w, h}, c, {o.x + s.x, o.y + s.y}},
                       {{w, 0}, c, {o.x + s.x, o.y}},
                       {{0, 0}, c, {o.x, o.y}}};
    static constexpr uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    DrawList list;
    list.AddTriangles(sky_->mainTexture, v, indices);
    device_->Draw(list);
}

void RenderSystem::EndFrame() {
    // Render may have run without a device, in which case there is no frame to finish.
    if (!frameOpen_) return;
    frameOpen_ = false;
    device_->EndFrame();
    drewAFrame_ = true;
    ++drawnFrames_;
    // Drops silhouettes whose source texture no longer exists; otherwise the map would grow with
    // every texture ever tinted.
    std::erase_if(silhouettes_, [](const auto& entry) { return entry.second.source.expired(); });
}

// Serves both reading and writing. Sky and layers pass through local copies and are applied only
// after a read, while the ambient light is handed over directly.
void RenderSystem::SceneSettings(FieldVisitor& v) {
    Asset<Material> sky;
    if (sky_) {
        sky.path = sky_->name;
        sky.ptr = sky_;
    }
    v.Field("sky", sky);
    std::vector<std::string> layers = sortingLayers_;
    v.Field("sortingLayers", layers);
    v.Field("ambientLight", ambient_);
    if (!v.IsReading()) return;
    sky_ = sky.ptr;
    // Goes through the setter so that a scene that leaves out "Default" still gets it.
    SetSortingLayers(std::move(layers));
}

void RenderSystem::OnSceneUnloading() {
    sky_ = nullptr;
    sortingLayers_ = {"Default"};
    reportedLayers_.clear();
    // The same values as the member's initializer in the header; change both together.
    ambient_ = {0.4f, 0.42f, 0.48f, 1.0f};
    reportedMissing3D_ = false;
}

bool RenderSystem::WriteScreenshot(const std::string& path) {
    if (!drewAFrame_) {
        // Nobody asked for drawing before the run: draw the scene as it stands now.
        if (!EnableDrawing()) return false;
        // EndFrame has to follow, because LastFrame returns an empty image until a frame has been
        // finished.
        Render();
        EndFrame();
    }
    Image frame = LastFrame();
    std::string error;
    if (!frame.SavePng(path, &error)) {
        engine().log().Write("Render: screenshot: " + error);
        return false;
    }
    return true;
}

void RenderSystem::OnShutdown() { silhouettes_.clear(); }

// The loaders capture this, so they must not be called once the system is gone. All three try
// generated art first and treat the path as a file only after that.
void RenderSystem::RegisterLoaders() {
    AssetCache& assets = engine().assets();
    assets.RegisterLoader<Texture>([this](const std::string& path, AssetCache& cache) -> std::shared_ptr<Texture> {
        if (art_.Has(path)) {
            auto drawn = art_.GetTexture(path);
            if (!drawn) cache.log().Write("Texture \"" + path + "\": its generator drew nothing");
            return drawn;
        }
        if (!EndsWith(path, ".png")) {
            cache.log().Write("Texture \"" + path + "\": neither generated art nor a .png file");
            return nullptr;
        }
        // An empty result means the path leaves the assets folder, and nothing is read.
        std::filesystem::path file = cache.Resolve(path);
        if (file.empty()) {
            cache.log().Write("Texture \"" + path + "\": outside the assets folder");
            return nullptr;
        }
        std::string error;
        auto texture = Texture::LoadPng(file.string(), &error);
        if (!texture) cache.log().Write("Texture \"" + path + "\": " + error);
        return texture;
    });
    assets.RegisterLoader<Sprite>([this](const std::string& path, AssetCache& cache) -> std::shared_ptr<Sprite> {
        if (art_.Has(path)) return art_.GetSprite(path);
        // The texture loader logs why a load failed, so the sprite and material loaders return
        // null without a message of their own.
        auto texture = cache.Get<Texture>(path);
        if (!texture) return nullptr;
        auto sprite = Sprite::Whole(texture);
        sprite->name = path;
        return sprite;
    });
    assets.RegisterLoader<Material>([this](const std::string& path, AssetCache& cache) -> std::shared_ptr<Material> {
        // Generated art is painted when first drawn: scenes list skies they may never show.
        if (art_.Has(path)) {
            auto deferred = art_.GetDeferredTexture(path);
            return deferred ? std::make_shared<Material>(deferred, path) : nullptr;
        }
        auto texture = cache.Get<Texture>(path);
        if (!texture) return nullptr;
        return std::make_shared<Material>(texture, path);
    });
}

}  // namespace ms
