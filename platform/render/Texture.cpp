/*
 * Builds textures from ready pixels, a deferred painter or a PNG file, each with an id drawn from
 * one shared counter.
 */
#include "platform/render/Texture.h"

#include <atomic>

namespace ms {
namespace {
// Atomic, so that textures made on different threads still get distinct ids.
std::atomic<uint64_t> nextTextureId{1};
}

Texture::Texture(Image image, std::string name, TextureFilter filter)
    : image_(std::move(image)), name_(std::move(name)), filter_(filter), id_(nextTextureId++) {}

Texture::Texture(Painter painter, std::string name)
    : name_(std::move(name)), filter_(TextureFilter::Linear), painter_(std::move(painter)), id_(nextTextureId++) {}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path, std::string* error) {
    Image image = Image::LoadPng(path, error);
    if (image.empty()) return nullptr;
    return std::make_shared<Texture>(std::move(image), path);
}

}  // namespace ms
