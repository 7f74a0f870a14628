#pragma once
// A picture that renderers draw from. It keeps its pixels in memory (so headless runs, tests and the art code
// can read them) and the device uploads it to the graphics card when it is first drawn, and again after
// `MarkChanged`.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Image.h"

namespace ms {

enum class TextureFilter { Linear, Point };

class Texture {
public:
    /// Takes the pixels; `name` is the asset path or generated name, used in messages.
    Texture(Image image, std::string name, TextureFilter filter = TextureFilter::Linear);

    /// Reads a PNG file; on failure returns nullptr and says why in `error`.
    static std::shared_ptr<Texture> LoadPng(const std::string& path, std::string* error = nullptr);

    const std::string& name() const { return name_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const Image& image() const { return image_; }
    /// Editable pixels; call `MarkChanged` afterwards so the device uploads them again.
    Image& image() { return image_; }
    void MarkChanged() { ++version_; }
    TextureFilter filter() const { return filter_; }
    void SetFilter(TextureFilter f) {
        filter_ = f;
        ++version_;
    }

    /// Unique for the life of the process; the device's upload cache is keyed by it.
    uint64_t id() const { return id_; }
    /// Grows on every change of pixels or filter.
    uint64_t version() const { return version_; }

private:
    Image image_;
    std::string name_;
    TextureFilter filter_;
    uint64_t id_;
    uint64_t version_ = 1;
};

}  // namespace ms
