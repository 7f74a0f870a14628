#pragma once
// The render module's part of the frame. In the Render hook every enabled camera marks the renderers it
// sees (always, headless too) and, when drawing is on, paints its part of the screen: its clear (the
// scene's sky or its background colour), then the renderers it sees in drawing order (see Renderer.h).
// The frame is shown at EndFrame, so modules that draw over the world (the UI) draw in their own Render
// hook, after this one.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/render/ArtLibrary.h"
#include "platform/render/CameraView.h"
#include "platform/render/Material.h"
#include "platform/render/RenderDevice.h"

namespace ms {

class Camera;
class Light;
class Renderer;

class RenderSystem : public Subsystem {
public:
    /// Opens a window unless the engine is headless; headless runs draw nothing until `EnableDrawing`.
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    /// The drawing target; nullptr while headless drawing is off.
    RenderDevice* device() { return device_.get(); }
    bool IsDrawing() const { return device_ != nullptr; }
    /// Headless: opens the offscreen target so that frames are drawn (tests, screenshots). False, with the
    /// reason in the log, when no target can be opened.
    bool EnableDrawing();
    /// For `--screenshot`: draws every frame from now on, and in a window keeps a copy of each before it is
    /// shown. Call it before the frame to be kept (headless, only then: every drawn frame costs).
    void PrepareScreenshot();
    /// The last drawn frame (empty when nothing has been drawn).
    Image LastFrame() const;
    int screenWidth() const;
    int screenHeight() const;

    ArtLibrary& art() { return art_; }

    /// The sky painted by cameras that clear to the sky; null paints their background colour.
    const std::shared_ptr<Material>& skyMaterial() const { return sky_; }
    void SetSkyMaterial(std::shared_ptr<Material> sky) { sky_ = std::move(sky); }

    /// The scene's sorting layers, back to front; "Default" is always among them.
    const std::vector<std::string>& sortingLayers() const { return sortingLayers_; }
    void SetSortingLayers(std::vector<std::string> names);
    /// Position of a layer in the list; an unknown name counts as "Default".
    int SortingLayerIndex(std::string_view name) const;

    /// A white copy of a texture that keeps its alpha (the tint pass), made once per texture version.
    std::shared_ptr<Texture> Silhouette(const std::shared_ptr<Texture>& texture);

    // Components register themselves.
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Light& light);
    void Remove(Light& light);
    /// The light for 3D drawing: the first enabled Light and the scene's ambient light; without a light,
    /// white ambient light only (meshes look unlit).
    Lighting3D Lighting() const;
    /// The scene setting "ambientLight".
    Color ambientLight() const { return ambient_; }
    /// Returns the renderer's creation index (the last tie-break of the drawing order).
    uint64_t Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    /// Frames that went through the Render hook.
    long long renderedFrames() const { return renderedFrames_; }
    /// Frames actually drawn (and shown, in a window): drawing costs, headless runs draw only on request.
    long long drawnFrames() const { return drawnFrames_; }

    void Render() override;
    void EndFrame() override;
    void SceneSettings(FieldVisitor& v) override;
    void OnSceneUnloading() override;
    bool WriteScreenshot(const std::string& path) override;
    void OnShutdown() override;

private:
    void RegisterLoaders();
    void DrawCamera(Camera& camera, const std::vector<Renderer*>& seen);
    /// Says once per scene that a perspective camera sees 3D meshes the device cannot draw.
    void ReportMissing3D(const Camera& camera);
    void PaintSky(const Camera& camera);
    /// Reports (once per name and scene) a renderer whose sorting layer the scene does not list.
    void CheckSortingLayer(const Renderer& renderer);

    ArtLibrary art_;
    std::unique_ptr<RenderDevice> device_;
    bool frameOpen_ = false;
    bool drewAFrame_ = false;
    std::shared_ptr<Material> sky_;
    std::vector<std::string> sortingLayers_{"Default"};
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    Color ambient_{0.4f, 0.42f, 0.48f, 1.0f};
    bool reportedMissing3D_ = false;
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> frameCameras_;                  ///< this frame's enabled cameras, by depth
    std::vector<CameraView> frameViews_;                 ///< and their views
    std::vector<std::pair<Vec3, Vec3>> frameViewBoxes_;  ///< world boxes around their view volumes
    std::vector<std::vector<Renderer*>> frameSeen_;      ///< what each of them sees
    uint64_t nextCreation_ = 1;
    long long renderedFrames_ = 0;
    long long drawnFrames_ = 0;
    struct SilhouetteEntry {
        uint64_t version = 0;
        std::weak_ptr<Texture> source;
        std::shared_ptr<Texture> silhouette;
    };
    std::map<uint64_t, SilhouetteEntry> silhouettes_;
    std::vector<std::string> reportedLayers_;
};

}  // namespace ms
