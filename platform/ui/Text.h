#pragma once
// A UI text: UTF-8 lines in DejaVu Sans (or the font the UI was given), `fontSize` UI units per em,
// placed in the element's rect by `alignment`. Lines break at '\n', and with `wrap` also between words
// to fit the rect's width. Preferred sizes are in UI units, so a panel can be sized to its text.

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace ms {

enum class TextAlignment : int {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 14.0f;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = false;
    bool bold = false;

    void SetText(std::string value) { text = std::move(value); }
    /// The width the text needs on one line per '\n' (no wrapping), UI units; 0 for an empty text.
    float preferredWidth();
    /// The height its lines need (wrapped to the rect's width when `wrap` is on), UI units; 0 when empty.
    float preferredHeight();

    void DrawUi(UiDrawContext& context) override;
    void Fields(FieldVisitor& v) override;

protected:
    /// The lines of `text` for a pixel size, broken to `wrapPixels` when that is above 0.
    std::vector<std::string> Lines(int pixelSize, float wrapPixels) const;
    /// The texture of the text rasterised at a pixel size (white, coverage in alpha), redrawn only when
    /// something that shapes it changed; nullptr for an empty text or without a font.
    const std::shared_ptr<Texture>& Rasterise(int pixelSize, float wrapPixels);
    /// The UI's font library, or nullptr when no UI is installed.
    class FontLibrary* fonts() const;

private:
    struct Key {
        std::string text;
        int pixelSize = 0;
        float wrapPixels = 0.0f;
        bool bold = false;
        TextAlignment alignment = TextAlignment::UpperLeft;
        bool operator==(const Key&) const = default;
    };
    Key key_;
    bool haveKey_ = false;
    std::shared_ptr<Texture> texture_;
};

/// Horizontal and vertical placement of an alignment: 0 left/bottom, 0.5 centre, 1 right/top.
Vec2 AlignmentFractions(TextAlignment alignment);

}  // namespace ms
