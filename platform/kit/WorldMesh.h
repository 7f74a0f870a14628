#pragma once
// A flat quad standing in the world on its own entity (with a MeshFilter and a MeshRenderer): centred on
// the entity, `width` along its local x and `height` along its local y, turned with the entity about z.
// It shows a rectangle of the material's main texture given in pixels (rows from the top; the whole
// texture until set). Kit world meshes draw in an order taken from their position, lower on the screen in
// front (SortingOrderAt), plus their sorting offset.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ms {

class Engine;
class Material;

namespace kit {

/// The drawing order of a kit world mesh at `position`: one step per whole world unit of height (as the
/// body-part characters sort), lower in front, plus `offset`.
int SortingOrderAt(Vec3 position, int offset);

class WorldMesh final : public Component {
public:
    float width = 1.0f;
    float height = 1.0f;
    int sortingOffset = 0;
    /// The texture rectangle in pixels: x, y of its top-left corner, width, height; 0 x 0: the whole texture.
    Rect uvPixels{};

    /// A new entity with a world mesh at `position`, turned by `angle` degrees about z.
    static WorldMesh& Create(Engine& engine, Vec3 position, float angle, float width, float height,
                             std::shared_ptr<Material> material, int sortingOffset = 0, Vec3 localScale = {1, 1, 1});

    void SetSize(float newWidth, float newHeight);
    void SetUvPixels(float x, float y, float w, float h);
    void SetPosition(Vec3 position);
    void SetAngle(float degrees);
    /// Moves the quad by `offset` (world units).
    void Move(Vec3 offset);
    /// Removes the quad's entity at the end of the frame.
    void DestroySelf();

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;

private:
    void Rebuild();
    void RefreshSorting();
};

}  // namespace kit
}  // namespace ms
