#pragma once
// The drawn body of a kit unit: the child entity named "Body" of the unit's transform, whose mesh filter
// shows the skeleton's mesh (added when missing) and whose mesh renderer draws it with the sprite sheet.
// Body-part positions go to the world through the "Body" transform. Top-down, a unit lower on screen stands
// nearer the viewer: while `sortByHeight` is on, each new mesh sets the renderer's sorting order to its order
// at binding minus the body's world height in whole units.

#include <memory>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace ms {

class UnitBody {
public:
    /// Binds to `unitTransform`'s child "Body"; throws MissingReference when there is none. A sprite sheet,
    /// when given, becomes the renderer's shared material.
    UnitBody(Transform& unitTransform, std::shared_ptr<Material> spriteSheet);

    /// Shows `mesh` in the body's mesh filter (a shared pointer: no copy).
    void ReceiveMesh(const std::shared_ptr<Mesh>& mesh);
    Vec3 LocalToWorld(Vec3 local) const;

    void SetSortByHeight(bool on) { sortByHeight_ = on; }
    Transform* transform() const { return body_.Get(); }
    MeshFilter* meshFilter() const { return filter_.Get(); }
    MeshRenderer* meshRenderer() const { return renderer_.Get(); }

private:
    Ref<Transform> body_;
    Ref<MeshFilter> filter_;
    Ref<MeshRenderer> renderer_;
    int baseOrder_ = 0;
    bool sortByHeight_ = true;
};

}  // namespace ms
