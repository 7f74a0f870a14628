/*
 * Colours live in a map open to any name, while texture, scale and offset are plain members that
 * the named calls reach only through kMainTex. Code that sets those members directly is therefore
 * seen by the getters at once.
 */
#include "platform/render/Material.h"

namespace ms {
namespace {
constexpr std::string_view kMainTex = "_MainTex";
}

Material::Material(std::shared_ptr<Texture> texture, std::string materialName)
    : name(std::move(materialName)), mainTexture(std::move(texture)) {
    // The parameter has been moved from by now, so the texture is read through the member.
    if (name.empty() && mainTexture) name = mainTexture->name();
}

void Material::SetColor(std::string_view property, Color value) {
    // The map's transparent comparator lets find take the view as it is; a std::string is built
    // only for a new property.
    auto it = colors_.find(property);
    if (it != colors_.end())
        it->second = value;
    else
        colors_.emplace(std::string(property), value);
}

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it != colors_.end() ? it->second : Color::White();
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    if (property == kMainTex) mainTexture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    return property == kMainTex ? mainTexture : nullptr;
}

void Material::SetTextureScale(std::string_view property, Vec2 scale) {
    if (property == kMainTex) mainTextureScale = scale;
}

Vec2 Material::GetTextureScale(std::string_view property) const {
    return property == kMainTex ? mainTextureScale : Vec2{1.0f, 1.0f};
}

void Material::SetTextureOffset(std::string_view property, Vec2 offset) {
    if (property == kMainTex) mainTextureOffset = offset;
}

Vec2 Material::GetTextureOffset(std::string_view property) const {
    return property == kMainTex ? mainTextureOffset : Vec2{};
}

}  // namespace ms
