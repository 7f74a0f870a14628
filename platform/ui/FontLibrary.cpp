/*
 * Opens, caches and measures fonts, and renders lines of text into one image. Every measuring or
 * drawing call goes through Impl::Get, which starts SDL_ttf on first need and keeps one font per
 * size and weight. Failures are cached as null too, and the callers turn null into 0 or an empty
 * image. Changing the path empties the cache, since its keys don't hold the path.
 */
#include "platform/ui/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace ms {

namespace {
// Sizes outside this range are clamped: below 1 pixel nothing shows, and past a few hundred the glyph
// surfaces grow beyond what any screen needs.
constexpr int kMinPixels = 1;
constexpr int kMaxPixels = 512;

int ClampSize(int pixels) { return std::clamp(pixels, kMinPixels, kMaxPixels); }

// "fonts/Sans.ttf" becomes "fonts/Sans-Bold.ttf"; the folder and the extension are kept.
std::string BoldPathFor(const std::string& regular) {
    std::filesystem::path p(regular);
    return (p.parent_path() / (p.stem().string() + "-Bold" + p.extension().string())).string();
}
}  // namespace

struct FontLibrary::Impl {
    Log& log;
    std::string path;
    bool ttfStarted = false;
    // Keyed by clamped pixel size and bold; a null value records a failed opening.
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::set<std::string> reported;

    explicit Impl(Log& l) : log(l) {}
    ~Impl() {
        // The fonts must be closed before TTF_Quit, which ends the library they belong to.
        CloseAll();
        if (ttfStarted) TTF_Quit();
    }

    void CloseAll() {
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        fonts.clear();
    }

    void Report(const std::string& file, const std::string& why) {
        // insert() reports whether the name was new, so further sizes of a failing file don't log
        // again. The set outlives SetPath, so returning to that file stays quiet as well.
        if (reported.insert(file).second) log.Write("UI: cannot open the font " + file + ": " + why);
    }

    TTF_Font* Get(int pixelSize, bool bold) {
        // Clamped before the key is made, so requests for 600 and 900 pixels share the font of
        // 512.
        pixelSize = ClampSize(pixelSize);
        auto key = std::make_pair(pixelSize, bold);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        if (!ttfStarted) {
            if (TTF_Init() != 0) {
                Report(path, std::string("SDL_ttf does not start: ") + TTF_GetError());
                // Remembers the failure, so asking for this size and weight again returns null
                // without another attempt until SetPath clears the cache.
                fonts[key] = nullptr;
                return nullptr;
            }
            ttfStarted = true;
        }
        TTF_Font* font = nullptr;
        if (bold) {
            std::string boldPath = BoldPathFor(path);
            std::error_code ec;
            // The error code overload keeps a failed file check from throwing; a missing or
            // unreadable bold file then leads to the regular face with SDL_ttf's bold style.
            if (std::filesystem::is_regular_file(boldPath, ec)) font = TTF_OpenFont(boldPath.c_str(), pixelSize);
            if (!font) {
                font = TTF_OpenFont(path.c_str(), pixelSize);
                if (font) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
            }
        } else {
            font = TTF_OpenFont(path.c_str(), pixelSize);
        }
        if (!font) Report(path, TTF_GetError());
        fonts[key] = font;
        return font;
    }
};

// Only the path is set here; no font is opened until something is measured or drawn.
FontLibrary::FontLibrary(Log& log) : impl_(std::make_unique<Impl>(log)) { impl_->path = DefaultPath(); }

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
FontLibrary::~FontLibrary() = default;

std::string FontLibrary::DefaultPath() {
    // An empty variable counts as unset.
    if (const char* env = std::getenv("MOTHERSHIP_FONT"); env && *env) return env;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

const std::string& FontLibrary::path() const { return impl_->path; }

void FontLibrary::SetPath(std::string path) {
    impl_->CloseAll();
    impl_->path = std::move(path);
}

// Probes with an ordinary size; the font opened for it stays in the cache.
bool FontLibrary::Available(bool bold) { return impl_->Get(16, bold) != nullptr; }

int FontLibrary::LineWidth(std::string_view utf8, int pixelSize, bool bold) {
    if (utf8.empty()) return 0;
    TTF_Font* font = impl_->Get(pixelSize, bold);
    if (!font) return 0;
    // SDL_ttf needs a terminating zero, which a string_view doesn't promise.
    std::string line(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

int FontLibrary::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = impl_->Get(pixelSize, bold);
    return font ? TTF_FontHeight(font) : 0;
}

int FontLibrary::LineSkip(int pixelSize, bool bold) {
    TTF_Font* font = impl_->Get(pixelSize, bold);
    return font ? TTF_FontLineSkip(font) : 0;
}

Image FontLibrary::RenderLines(std::span<const std::string> lines, int pixelSize, bool bold, float alignX) {
    TTF_Font* font = impl_->Get(pixelSize, bold);
    if (!font || lines.empty()) return {};
    std::vector<int> widths;
    int width = 0;
    for (const std::string& line : lines) {
        widths.push_back(LineWidth(line, pixelSize, bold));
        width = std::max(width, widths.back());
    }
    const int height = TTF_FontHeight(font), skip = TTF_FontLineSkip(font);
    // The last line adds its height, not its skip: three lines with skip 20 and height 18 take 2 *
    // 20 + 18 = 58 pixels.
    const int total = skip * (static_cast<int>(lines.size()) - 1) + height;
    // Lines that are all empty have width 0 and give an empty image.
    if (width <= 0 || total <= 0) return {};
    Image out(width, total);
    alignX = std::clamp(alignX, 0.0f, 1.0f);
    for (size_t i = 0; i < lines.size(); ++i) {
        // A blank line draws nothing but keeps its row, because y0 comes from the index.
        if (lines[i].empty() || widths[i] <= 0) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs) continue;
        // RGBA32 means the bytes lie in the order R, G, B, A on any platform, so rows can be
        // copied unchanged.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(glyphs);
        if (!rgba) continue;
        // Adding 0.5 rounds to the nearest pixel: a 41 pixel line centred in 100 starts at 29.5 +
        // 0.5 = 30.
        const int x0 = static_cast<int>((width - widths[i]) * alignX + 0.5f);
        const int y0 = static_cast<int>(i) * skip;
        // The rendered surface can differ in size from the measured text, so the copy is cut to
        // what fits in the image.
        const int w = std::min(rgba->w, width - x0), h = std::min(rgba->h, total - y0);
        SDL_LockSurface(rgba);
        for (int y = 0; y < h; ++y) {
            // Rows are copied one by one because a surface's pitch may be larger than its width
            // times 4, while the image's rows are addressed as tightly packed.
            const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
            uint8_t* dst = out.data() + (static_cast<size_t>(y0 + y) * width + x0) * 4;
            std::memcpy(dst, src, static_cast<size_t>(w) * 4);
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    return out;
}

}  // namespace ms
