#pragma once
// How a renderer colours its triangles: a colour ("_Color") multiplied in, a tint colour ("_Tint") mixed
// over the result by the tint's alpha (alpha 0: no tint, 1: the tint's colour, keeping the shape's own
// alpha), and a main texture ("_MainTex") with a scale that repeats it and an offset that shifts it.
// Materials are shared between renderers; a renderer's `material()` gives it a copy of its own.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace ms {

class Material {
public:
    Material() = default;
    explicit Material(std::shared_ptr<Texture> mainTexture, std::string name = {});

    std::string name;
    std::shared_ptr<Texture> mainTexture;
    /// How many times the texture repeats across the UV range 0-1 (UVs are multiplied by it).
    Vec2 mainTextureScale{1.0f, 1.0f};
    Vec2 mainTextureOffset{0.0f, 0.0f};

    Color color() const { return GetColor("_Color"); }
    Color tint() const { return GetColor("_Tint"); }
    /// Colour properties by name; "_Color" starts white, "_Tint" starts clear, others start white.
    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;
    bool HasColor(std::string_view property) const { return colors_.count(std::string(property)) != 0; }

    /// Texture properties: only "_MainTex" exists; other names are ignored (and read as null / (1, 1)).
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vec2 scale);
    Vec2 GetTextureScale(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vec2 offset);
    Vec2 GetTextureOffset(std::string_view property) const;

    /// An independent copy (the texture itself stays shared).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    std::map<std::string, Color, std::less<>> colors_{{"_Color", Color::White()}, {"_Tint", Color{1, 1, 1, 0}}};
};

}  // namespace ms
