#pragma once
// A picture that renderers draw from. It keeps its pixels in memory (so headless runs, tests and the art code
// can read them) and the device uploads it to the graphics card when it is first drawn, and again after
// `MarkChanged`. A texture may also be painted on first use: its painter runs when its pixels, size or
// filter are first asked for (a sky a scene lists but never shows is never drawn).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/render/Image.h"

namespace ms {

enum class TextureFilter { Linear, Point };

class Texture {
public:
    /// Takes the pixels; `name` is the asset path or generated name, used in messages.
    Texture(Image image, std::string name, TextureFilter filter = TextureFilter::Linear);
    /// Paints the pixels (and chooses the filter) on first use.
    using Painter = std::function<Image(TextureFilter& filter)>;
    Texture(Painter painter, std::string name);

    /// Reads a PNG file; on failure returns nullptr and says why in `error`.
    static std::shared_ptr<Texture> LoadPng(const std::string& path, std::string* error = nullptr);

    const std::string& name() const { return name_; }
    int width() const { return image().width(); }
    int height() const { return image().height(); }
    const Image& image() const {
        Paint();
        return image_;
    }
    /// Editable pixels; call `MarkChanged` afterwards so the device uploads them again.
    Image& image() {
        Paint();
        return image_;
    }
    void MarkChanged() { ++version_; }
    TextureFilter filter() const {
        Paint();
        return filter_;
    }
    void SetFilter(TextureFilter f) {
        Paint();
        filter_ = f;
        ++version_;
    }

    /// Unique for the life of the process; the device's upload cache is keyed by it.
    uint64_t id() const { return id_; }
    /// Grows on every change of pixels or filter.
    uint64_t version() const { return version_; }

private:
    void Paint() const {
        if (painter_) image_ = std::exchange(painter_, nullptr)(filter_);
    }

    mutable Image image_;
    std::string name_;
    mutable TextureFilter filter_;
    mutable Painter painter_;
    uint64_t id_;
    uint64_t version_ = 1;
};

}  // namespace ms
