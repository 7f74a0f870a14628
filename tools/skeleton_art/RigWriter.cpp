/*
 * Gathers the parts of one rig in memory and turns them into an atlas picture and a JSON file. The
 * adding methods only append to lists, and names linking a part, slot or bone are not checked
 * there. Write then packs the pictures, uses the resulting positions for the attachment regions,
 * groups the animation tracks by target and prints the document. The curve helpers are shorthands
 * that sample a function into ordinary keys.
 */
#include "tools/skeleton_art/RigWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

#include <nlohmann/json.hpp>

namespace ms::art {

namespace {

using Json = nlohmann::ordered_json;

// Three decimals keep the files readable and diff well; the runtime needs no more.
double Round(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

// Top left corner of a part in the atlas, in pixels.
struct Placed {
    int x = 0, y = 0;
};

// Pretty-prints with every object or list that fits on one line kept on one line, so a key reads as
// {"time": 0.2, "angle": 12.5} instead of spreading over four lines.
void Print(const Json& j, int indent, std::string& out) {
    std::string flat = j.dump();
    // The limit is tested on the compact text plus the indent. The key in front and the spaces
    // added below are not counted, so a printed line can be somewhat longer than 110.
    if (!j.is_structured() || flat.size() + static_cast<size_t>(indent) <= 110) {
        // nlohmann's compact form has no spaces; add them after separators for readability.
        std::string spaced;
        // Tracks whether the scan is inside a string, so that a comma or colon within a name gets
        // no space after it.
        bool inString = false;
        for (size_t i = 0; i < flat.size(); ++i) {
            char c = flat[i];
            spaced += c;
            if (c == '"' && (i == 0 || flat[i - 1] != '\\')) inString = !inString;
            if (!inString && (c == ',' || c == ':')) spaced += ' ';
        }
        out += spaced;
        return;
    }
    bool object = j.is_object();
    out += object ? "{\n" : "[\n";
    size_t n = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++n) {
        out.append(static_cast<size_t>(indent + 2), ' ');
        // Dumping the key as a JSON value gives it its quotes and escapes.
        if (object) out += Json(it.key()).dump() + ": ";
        Print(*it, indent + 2, out);
        out += n + 1 < j.size() ? ",\n" : "\n";
    }
    out.append(static_cast<size_t>(indent), ' ');
    out += object ? "}" : "]";
}

}  // namespace

// Stores each angle as a list of one number. Write reads the lists by index according to the track
// type: one value for rotate, two for translate and scale, four for color.
void RigWriter::Animation::Rotate(const std::string& bone, std::vector<std::pair<float, float>> keys) {
    Track t{bone, "rotate", {}, {}, {}};
    for (auto& [time, v] : keys) t.keys.push_back({time, {v}});
    tracks.push_back(std::move(t));
}

void RigWriter::Animation::Translate(const std::string& bone, std::vector<std::pair<float, Vec2>> keys) {
    Track t{bone, "translate", {}, {}, {}};
    for (auto& [time, v] : keys) t.keys.push_back({time, {v.x, v.y}});
    tracks.push_back(std::move(t));
}

void RigWriter::Animation::Scale(const std::string& bone, std::vector<std::pair<float, Vec2>> keys) {
    Track t{bone, "scale", {}, {}, {}};
    for (auto& [time, v] : keys) t.keys.push_back({time, {v.x, v.y}});
    tracks.push_back(std::move(t));
}

void RigWriter::Animation::Tint(const std::string& slot, std::vector<std::pair<float, Color>> keys) {
    Track t{slot, "color", {}, {}, {}};
    for (auto& [time, c] : keys) t.keys.push_back({time, {c.r, c.g, c.b, c.a}});
    tracks.push_back(std::move(t));
}

// These keys hold a name or nothing instead of numbers, so they go into their own list and the
// numeric one stays empty. A key without a name is written as null.
void RigWriter::Animation::Attachment(const std::string& slot,
                                      std::vector<std::pair<float, std::optional<std::string>>> keys) {
    Track t{slot, "attachment", {}, std::move(keys), {}};
    tracks.push_back(std::move(t));
}

// Makes count + 1 keys, since both ends are sampled: a count of 4 over 1.2 seconds gives keys at
// 0, 0.3, 0.6, 0.9 and 1.2. The loop closes only if the function returns matching values at phases
// 0 and 1. The count must be at least 1, because zero would make the phase 0/0.
void RigWriter::Animation::RotateCurve(const std::string& bone, int count, const std::function<float(float)>& angle) {
    std::vector<std::pair<float, float>> keys;
    for (int i = 0; i <= count; ++i) {
        float phase = static_cast<float>(i) / static_cast<float>(count);
        keys.push_back({phase * duration, angle(phase)});
    }
    Rotate(bone, std::move(keys));
}

void RigWriter::Animation::TranslateCurve(const std::string& bone, int count,
                                          const std::function<Vec2(float)>& offset) {
    std::vector<std::pair<float, Vec2>> keys;
    for (int i = 0; i <= count; ++i) {
        float phase = static_cast<float>(i) / static_cast<float>(count);
        keys.push_back({phase * duration, offset(phase)});
    }
    Translate(bone, std::move(keys));
}

// Names should be unique, because Write keys the atlas positions by name.
void RigWriter::AddPart(const std::string& name, Image image) { parts_.push_back({name, std::move(image)}); }

// An unknown name gives a default Vec2 and no error, so a misspelt part first shows up as a wrong
// size.
Vec2 RigWriter::PartSize(const std::string& name) const {
    for (const auto& [n, image] : parts_)
        if (n == name) return {image.width() / pixelsPerUnit_, image.height() / pixelsPerUnit_};
    return {};
}

void RigWriter::Bone(const std::string& name, const std::string& parent, Vec2 position, float rotation, float length) {
    bones_.push_back({name, parent, position, rotation, length});
}

void RigWriter::Slot(const std::string& name, const std::string& bone, const std::string& attachment, Color color) {
    slots_.push_back({name, bone, attachment, color});
}

void RigWriter::Attach(const std::string& skin, const std::string& slot, const std::string& attachment,
                       const std::string& part, Vec2 offset, float rotation) {
    attachments_.push_back({skin, slot, attachment, part, offset, rotation});
}

// The reference points into a vector that may reallocate, so finish filling one animation before
// adding the next.
RigWriter::Animation& RigWriter::AddAnimation(const std::string& name, float duration) {
    animations_.push_back({name, duration, {}});
    return animations_.back();
}

// Writes the picture before the JSON is built, so a failure on an unknown part leaves a new PNG on
// disk beside whatever JSON was there before.
bool RigWriter::Write(const std::string& folder, const std::string& name, const std::string& initialSkin,
                      float defaultMix, std::string* error) const {
    // Shelf packing, tallest first, with two transparent pixels between pictures so linear filtering never
    // pulls a neighbour's colour into an edge.
    constexpr int kGap = 2;
    // With a gap on both sides a part may be at most 508 pixels wide. A new shelf does not help a
    // wider one, which would still reach past the edge.
    constexpr int kWidth = 512;
    std::vector<size_t> order(parts_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The first part on a shelf is its tallest, so little height is wasted beneath the others. The
    // stable sort keeps equal heights in the order they were added, which makes the layout
    // repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return parts_[a].second.height() > parts_[b].second.height(); });
    std::map<std::string, Placed> placed;
    int x = kGap, y = kGap, shelf = 0;
    for (size_t i : order) {
        const Image& img = parts_[i].second;
        // Three parts of 200 by 100 show the wrap: the first two go to x 2 and 204, the third
        // would end at 608 with its gap, so it starts a new shelf at x 2, y 104.
        if (x + img.width() + kGap > kWidth) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        placed[parts_[i].first] = {x, y};
        x += img.width() + kGap;
        shelf = std::max(shelf, img.height());
    }
    // Doubles from 64 until the last shelf and its gap fit, so the height stays a power of two. A
    // last shelf at y 104 that is 100 high needs 206 and gets 256.
    int height = 64;
    while (height < y + shelf + kGap) height *= 2;

    Image atlas(kWidth, height);
    for (const auto& [partName, img] : parts_) atlas.Blit(img, placed[partName].x, placed[partName].y);
    if (!atlas.SavePng(folder + "/" + name + ".png", error)) return false;

    Json root;
    root["atlas"] = {{"image", name + ".png"}, {"width", kWidth}, {"height", height}};
    if (!initialSkin.empty()) root["skin"] = initialSkin;
    root["defaultMix"] = Round(defaultMix);
    Json bones = Json::array();
    for (const BoneDef& b : bones_) {
        Json j{{"name", b.name}};
        if (!b.parent.empty()) j["parent"] = b.parent;
        // Zero values are left out to keep the file short, so a reader has to take an absent key
        // as zero.
        if (b.position.x != 0.0f) j["x"] = Round(b.position.x);
        if (b.position.y != 0.0f) j["y"] = Round(b.position.y);
        if (b.rotation != 0.0f) j["rotation"] = Round(b.rotation);
        if (b.length != 0.0f) j["length"] = Round(b.length);
        bones.push_back(std::move(j));
    }
    root["bones"] = std::move(bones);
    Json slots = Json::array();
    for (const SlotDef& s : slots_) {
        Json j{{"name", s.name}, {"bone", s.bone}};
        if (!s.attachment.empty()) j["attachment"] = s.attachment;
        if (s.color != Color::White())
            j["color"] = {Round(s.color.r), Round(s.color.g), Round(s.color.b), Round(s.color.a)};
        slots.push_back(std::move(j));
    }
    root["slots"] = std::move(slots);
    Json skins = Json::object();
    for (const AttachDef& a : attachments_) {
        // Points into parts_, which cannot change during this const method.
        const Image* img = nullptr;
        for (const auto& [partName, image] : parts_)
            if (partName == a.part) img = &image;
        if (!img) {
            if (error) *error = "attachment " + a.attachment + " names no part " + a.part;
            return false;
        }
        Placed at = placed[a.part];
        // The region is in atlas pixels, while position and size are in world units: at 100 pixels
        // per unit a picture 50 pixels wide is written with width 0.5.
        Json j{{"region", {at.x, at.y, img->width(), img->height()}},
               {"x", Round(a.offset.x)},
               {"y", Round(a.offset.y)},
               {"width", Round(img->width() / pixelsPerUnit_)},
               {"height", Round(img->height() / pixelsPerUnit_)}};
        if (a.rotation != 0.0f) j["rotation"] = Round(a.rotation);
        // Indexing creates the skin and slot objects on first use. Attaching the same name to the
        // same slot and skin again replaces the earlier entry.
        skins[a.skin][a.slot][a.attachment] = std::move(j);
    }
    root["skins"] = std::move(skins);
    Json animations = Json::object();
    for (const Animation& anim : animations_) {
        Json a{{"duration", Round(anim.duration)}};
        for (const auto& t : anim.tracks) {
            Json keys = Json::array();
            // Swaps are filed under the slot, as tints are, and skip the numeric keys below.
            if (t.type == "attachment") {
                for (const auto& [time, attachment] : t.attachmentKeys)
                    keys.push_back({{"time", Round(time)}, {"name", attachment ? Json(*attachment) : Json(nullptr)}});
                a["slots"][t.target][t.type] = std::move(keys);
                continue;
            }
            for (const auto& [time, v] : t.keys) {
                Json k{{"time", Round(time)}};
                if (t.type == "rotate")
                    k["angle"] = Round(v[0]);
                else if (t.type == "color")
                    k["color"] = {Round(v[0]), Round(v[1]), Round(v[2]), Round(v[3])};
                else {
                    k["x"] = Round(v[0]);
                    k["y"] = Round(v[1]);
                }
                keys.push_back(std::move(k));
            }
            // Only color tracks reach the slots here, the rest belong to bones. A second track of
            // the same type on one target replaces the first, so all its keys must be passed in
            // one call.
            a[t.type == "color" ? "slots" : "bones"][t.target][t.type] = std::move(keys);
        }
        animations[anim.name] = std::move(a);
    }
    root["animations"] = std::move(animations);

    // Binary mode keeps the line ends the same on every platform. A failed open leaves the stream
    // in a failed state, so the single test after writing catches that too.
    std::ofstream out(folder + "/" + name + ".json", std::ios::binary);
    std::string text;
    Print(root, 0, text);
    out << text << "\n";
    if (!out) {
        if (error) *error = "cannot write " + folder + "/" + name + ".json";
        return false;
    }
    return true;
}

}  // namespace ms::art
