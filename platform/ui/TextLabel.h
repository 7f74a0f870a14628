#pragma once
// A label (text, colour, font size) that stands in the world or in the UI. Under a canvas it is a Text
// like any other. In the world (an entity with a MeshFilter and a MeshRenderer) it writes a quad of its
// text into the mesh and the text's picture into the renderer's own material, around the entity's
// origin by its alignment, `worldUnitsPerPoint` world units per point of font size; the renderer shows
// and hides it, sorts and tints it. The world mesh follows changes once per frame, before the late frame.

#include "platform/core/SubsystemLink.h"
#include "platform/ui/Text.h"

namespace ms {

class UiSystem;

class TextLabel final : public Text {
public:
    TextLabel() { alignment = TextAlignment::MiddleCenter; }

    float worldUnitsPerPoint = 0.1f;

    /// Rewrites the world mesh when the text or its style changed (the UI calls it every frame).
    void UpdateWorldMesh();

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    struct Built {
        std::string text;
        float fontSize = 0.0f;
        float unitsPerPoint = 0.0f;
        Color color;
        TextAlignment alignment = TextAlignment::MiddleCenter;
        bool bold = false;
        bool operator==(const Built&) const = default;
    };
    Built built_;
    bool haveBuilt_ = false;
    SubsystemLink<UiSystem> system_;
};

}  // namespace ms
