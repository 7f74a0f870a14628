// Draws the body-part characters and writes the kit's data to assets/bodyparts/: one sprite sheet per
// character skin (brawler.png, marine.png, zombie.png, all with the same layout) and units.json with the
// sheet's rectangles, the body parts, every animation and every animation type (the format of
// platform/bodyparts/README.md). With --preview PREFIX it also draws contact sheets of the animations,
// posed and meshed by the kit itself.
//
//     bodyparts_art [--out FOLDER] [--preview PREFIX]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/bodyparts/UnitAnimation.h"
#include "platform/bodyparts/UnitLibraryLoader.h"
#include "tools/bodyparts_art/Moves.h"
#include "tools/bodyparts_art/Sprites.h"
#include "tools/skeleton_art/ArtArguments.h"
#include "tools/skeleton_art/MeshRaster.h"

namespace ms::bpart {
namespace {

using nlohmann::json;

// Written to units.json as the "parts" array, in this order.
const char* const kParts[] = {"Shadow", "FootL", "FootR", "Body", "Head", "HandL", "HandR", "Weapon", "MuzzleFlash"};
// Only the width is fixed; the height follows from the packing. A picture must not be wider than
// this, because starting a new row is the only thing Pack does when one doesn't fit.
constexpr int kSheetWidth = 512;

// A picture's rectangle in the sheet, in pixels; Blit and units.json both take it from here, so
// the two agree.
struct Slot {
    int x, y, w, h;
};

/// Shelf packing, tallest pictures first; every skin has the same picture sizes, so one layout fits all.
std::map<std::string, Slot> Pack(const std::vector<std::pair<std::string, Image>>& parts, int* height) {
    // Sorts pointers, so the pictures themselves are neither copied nor moved; they stay valid
    // only as long as `parts` does.
    std::vector<const std::pair<std::string, Image>*> order;
    for (const auto& p : parts) order.push_back(&p);
    // Stable, so pictures of equal height keep the order of `parts` and the layout comes out the
    // same on each run.
    std::stable_sort(order.begin(), order.end(),
                     [](auto* a, auto* b) { return a->second.height() > b->second.height(); });
    std::map<std::string, Slot> slots;
    int x = 0, y = 0, row = 0;
    for (const auto* p : order) {
        int w = p->second.width(), h = p->second.height();
        // A picture that ends exactly at the edge still fits: x = 472 with w = 40 gives 512 and
        // stays, x = 480 gives 520 and starts a new row.
        if (x + w > kSheetWidth) {
            x = 0;
            y += row;
            row = 0;
        }
        slots[p->first] = {x, y, w, h};
        x += w;
        // With the tallest pictures first, the first one in a row sets the row's height and the
        // later ones never raise it.
        row = std::max(row, h);
    }
    *height = (y + row + 3) / 4 * 4;
    // The height handed back is rounded up to a multiple of 4: 201 rows of pixels become 204, 200
    // stay 200.
    return slots;
}

// `step` is the number of steps per unit: 1000 keeps three decimals (0.12345 becomes 0.123), 10
// keeps one. Rounding in double keeps float noise out of the JSON text.
double Round(float v, double step = 1000.0) { return std::round(static_cast<double>(v) * step) / step; }

// Position, rectangle and order are written for each part; rotation, size, flips and hidden only
// where they differ from the plain case, which keeps the file short.
json PartJson(const Placed& p, const std::map<std::string, Slot>& slots) {
    json j;
    j["pos"] = {Round(p.pos.x), Round(p.pos.y)};
    if (p.rot != 0.0f) j["rot"] = Round(p.rot, 10.0);
    j["rect"] = p.rect;
    j["order"] = p.order;
    Vec2 size = p.size;
    // An explicit size wins over the scale. A scale alone becomes a size here, since the JSON has
    // no scale: a picture 40 pixels wide at scale 1.5 gets 60 pixels, divided by kPixelsPerUnit.
    if (size == Vec2{} && p.scale != Vec2{1.0f, 1.0f}) {
        // Throws if the rectangle name isn't in the sheet, but only scaled parts are looked up.
        const Slot& s = slots.at(p.rect);
        size = Vec2{s.w * p.scale.x, s.h * p.scale.y} / kPixelsPerUnit;
    }
    if (size != Vec2{}) j["size"] = {Round(size.x), Round(size.y)};
    if (p.flipX) j["flipX"] = true;
    if (p.flipY) j["flipY"] = true;
    if (p.hidden) j["hidden"] = true;
    return j;
}

json AnimationJson(const AnimationData& a, const std::map<std::string, Slot>& slots) {
    json frames = json::array();
    for (const FrameData& f : a.frames) {
        json parts = json::object();
        // Keyed by part name, so a part placed twice in one frame keeps only its last placement.
        for (const Placed& p : f.parts) parts[p.part] = PartJson(p, slots);
        json frame = {{"parts", parts}};
        if (!f.triggers.empty()) frame["triggers"] = f.triggers;
        frames.push_back(frame);
    }
    json j = {{"fps", a.fps}, {"loop", a.loop}, {"frames", frames}};
    if (a.pivot) j["pivot"] = {Round(a.pivot->x), Round(a.pivot->y)};
    return j;
}

bool WriteData(const std::string& folder, const std::map<std::string, Slot>& slots, int sheetHeight,
               std::string* error) {
    json root;
    json rects = json::object();
    for (const auto& [name, s] : slots) rects[name] = {s.x, s.y, s.w, s.h};
    root["sheet"] = {
        {"width", kSheetWidth}, {"height", sheetHeight}, {"pixelsPerUnit", kPixelsPerUnit}, {"rects", rects}};
    root["parts"] = kParts;
    json animations = json::object();
    json types = json::object();
    for (const TypeData& t : AnimationTypes()) {
        // The direction's index picks its name, so a type must list its directions in the order of
        // kDirectionNames.
        for (size_t d = 0; d < t.directions.size(); ++d) {
            animations[t.directions[d].name] = AnimationJson(t.directions[d], slots);
            // A type holds only the names of its animations; the frames themselves sit once under
            // "animations".
            types[t.name][std::string(kDirectionNames[d])] = t.directions[d].name;
        }
    }
    // Shares one name space with the directions above: a single animation of the same name would
    // replace that entry.
    for (const AnimationData& a : SingleAnimations()) animations[a.name] = AnimationJson(a, slots);
    root["animations"] = animations;
    root["types"] = types;
    std::string path = folder + "/units.json";
    std::ofstream out(path);
    out << root.dump() << "\n";
    // Also catches a file that could not be opened, because writing to a failed stream leaves it
    // failed.
    if (!out) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

/// One sheet per animation type: a row per direction, a column per frame; and one of the single animations.
bool WritePreviews(const std::string& folder, const std::string& prefix, std::string* error) {
    // Reads back the files just written, so the sheets and units.json must be on disk before this
    // runs.
    auto loaded = LoadUnitLibraryFile(folder + "/units.json", "units.json");
    if (!loaded) {
        *error = loaded.error;
        return false;
    }
    std::shared_ptr<const UnitLibrary> lib = loaded.library;
    Image texture = Image::LoadPng(folder + "/brawler.png", error);
    Image zombie = Image::LoadPng(folder + "/zombie.png", error);
    Image marine = Image::LoadPng(folder + "/marine.png", error);
    if (texture.empty() || zombie.empty() || marine.empty()) return false;
    constexpr int kCell = 150;
    constexpr float kScale = 8.0f;
    auto draw = [&](const std::string& file, const std::vector<const SingleAnimation*>& rows) {
        // Starts at 1 so that the sheet has a width even if no row has a frame.
        size_t columns = 1;
        for (auto* a : rows) columns = std::max(columns, a->frames.size());
        Image sheet(kCell * static_cast<int>(columns), kCell * static_cast<int>(rows.size()),
                    Color{0.55f, 0.66f, 0.5f, 1});
        for (size_t r = 0; r < rows.size(); ++r) {
            // The animation's name decides which character wears it. Swapping textures is enough
            // because the sheets share one layout.
            const Image& tex = rows[r]->name.starts_with("dZombie")                                        ? zombie
                               : (rows[r]->name.starts_with("dMarine") || rows[r]->name.find("Aim_") == 0) ? marine
                                                                                                           : texture;
            // A new skeleton for each row, so nothing of the previous animation carries over.
            UnitSkeleton skeleton(lib, 1.0f, {}, {});
            skeleton.Play(*rows[r]);
            for (size_t f = 0; f < rows[r]->frames.size(); ++f) {
                // Refresh comes before the mesh is drawn and Advance after it, so column 0 shows
                // the start of the animation and each later column is one frame's duration further
                // on: 0.1 s at 10 frames per second.
                skeleton.Refresh();
                // Centred in the column, 25 pixels above the bottom of the cell: f = 2, r = 1
                // gives (375, 275).
                Vec2 origin{(f + 0.5f) * kCell, (r + 1.0f) * kCell - 25.0f};
                art::DrawMesh(sheet, *skeleton.mesh(), tex, origin, kScale);
                skeleton.Advance(1.0f / rows[r]->framesPerSecond);
            }
        }
        return sheet.SavePng(file, error);
    };
    for (const auto& type : lib->types) {
        std::vector<const SingleAnimation*> rows(type->directions.begin(), type->directions.end());
        if (!draw(prefix + "-" + type->name + ".png", rows)) return false;
    }
    // Told apart by name alone: anything containing one of these four direction words counts as
    // directional and is left out, which covers diagonals such as "_UpLeft" too. The raw pointers
    // are valid while `lib` is held.
    std::vector<const SingleAnimation*> singles;
    for (const auto& a : lib->animations)
        if (a->name.find("_Down") == std::string::npos && a->name.find("_Up") == std::string::npos &&
            a->name.find("_Left") == std::string::npos && a->name.find("_Right") == std::string::npos)
            singles.push_back(a.get());
    return draw(prefix + "-singles.png", singles);
}

}  // namespace
}  // namespace ms::bpart

// Returns 2 for a bad command line, 1 when a file can't be written or the preview fails, 0
// otherwise.
int main(int argc, char** argv) {
    using namespace ms::bpart;
    ms::art::ArtArguments args{MOTHERSHIP_ASSETS_DIR "/bodyparts", ""};
    if (!ms::art::ParseArtArguments(argc, argv, "usage: bodyparts_art [--out FOLDER] [--preview PREFIX]", args))
        return 2;
    const std::string& out = args.out;
    const std::string& preview = args.preview;
    std::string error;
    std::map<std::string, Slot> slots;
    int height = 0;
    for (const Skin& skin : Skins()) {
        auto parts = DrawParts(skin);
        // The first skin fixes the layout and the later ones reuse it. A picture name the first
        // skin lacks makes slots.at throw below, and a larger picture would run over its
        // neighbours.
        if (slots.empty()) slots = Pack(parts, &height);
        ms::Image sheet(kSheetWidth, height);
        for (const auto& [name, image] : parts) sheet.Blit(image, slots.at(name).x, slots.at(name).y);
        if (!sheet.SavePng(out + "/" + skin.name + ".png", &error)) {
            std::fprintf(stderr, "bodyparts_art: %s\n", error.c_str());
            return 1;
        }
        std::printf("wrote %s/%s.png\n", out.c_str(), skin.name.c_str());
    }
    // After the loop, because it needs the slots and the height that the first skin produced.
    if (!WriteData(out, slots, height, &error)) {
        std::fprintf(stderr, "bodyparts_art: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote %s/units.json\n", out.c_str());
    if (!preview.empty() && !WritePreviews(out, preview, &error)) {
        std::fprintf(stderr, "bodyparts_art: preview: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
