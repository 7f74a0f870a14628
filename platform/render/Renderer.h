#pragma once
// Base of everything drawn in the world (sprite and mesh renderers). Drawing order: sorting layer (in the
// order of the scene's layer list), then `sortingOrder` (higher on top), then distance from the camera
// along its view (farther first), then the order in which the renderers were created.
// `IsVisible()` tells whether some camera saw the renderer in the last rendered frame; it is computed
// every frame, also in headless runs that draw nothing.

#include <memory>
#include <span>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Math.h"
#include "platform/core/SubsystemLink.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawList3D.h"
#include "platform/render/Material.h"

namespace ms {

class RenderSystem;

/// What a renderer needs to put its triangles into a camera's draw list.
struct DrawContext {
    const CameraView& view;
    DrawList& list;
    RenderSystem& system;
    /// Set while a perspective camera draws on a device with depth: 3D renderers put their meshes here.
    DrawList3D* list3d = nullptr;
};

class Renderer : public Component {
public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    bool IsVisible() const { return visible_; }

    /// The material as shared with other renderers (null: the renderer's default look).
    std::shared_ptr<Material> sharedMaterial() const { return material_.ptr; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own material: on first use a copy of the shared one, so that changes to it touch
    /// no other renderer.
    Material& material();

    /// The world-space box around what the renderer draws; false when it draws nothing.
    virtual bool WorldBounds(Vec3& min, Vec3& max) const = 0;
    /// A world box that holds WorldBounds' box and costs less to find; false when there is none. A camera
    /// that does not see it does not see the renderer.
    virtual bool WorldBoundsAtMost(Vec3& /*min*/, Vec3& /*max*/) const { return false; }
    /// A tighter box than WorldBoundsAtMost's, still no smaller than WorldBounds', for more work (a
    /// skeleton posed, but still no mesh built); false when there is none.
    virtual bool TighterWorldBoundsAtMost(Vec3& /*min*/, Vec3& /*max*/) const { return false; }
    virtual void Draw(DrawContext& context) = 0;
    /// Whether it draws 3D meshes under perspective cameras (lit, with depth), which need OpenGL.
    virtual bool Is3D() const { return false; }

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override;

    // Set by the render system.
    void SetVisible(bool visible) { visible_ = visible; }
    uint64_t creationIndex() const { return creationIndex_; }

protected:
    /// Draws world-space triangles with this renderer's material: `color` multiplies the material's
    /// colour; UVs (or none: all zero) are scaled and offset by the material and wrapped into `region`.
    void Emit(DrawContext& context, std::span<const Vec3> world, std::span<const Vec2> uvs,
              std::span<const Color> colors, Color color, std::span<const uint32_t> indices,
              const std::shared_ptr<Texture>& texture, UvRegion region);
    /// The material used to draw: this renderer's copy, else the shared one, else a plain white one.
    const Material& ActiveMaterial() const;
    RenderSystem* system() const { return system_.get(); }

private:
    Asset<Material> material_;
    bool ownsCopy_ = false;
    bool visible_ = false;
    uint64_t creationIndex_ = 0;
    SubsystemLink<RenderSystem> system_;
};

}  // namespace ms
