#pragma once
// A directional light: it shines along its entity's forward axis (+z) with `color` times `intensity` on
// meshes drawn by perspective cameras. The scene's first enabled light is used; the scene setting
// "ambientLight" lights every side. A scene without a light draws its meshes unlit.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SubsystemLink.h"

namespace ms {

class RenderSystem;

class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    SubsystemLink<RenderSystem> system_;
};

}  // namespace ms
