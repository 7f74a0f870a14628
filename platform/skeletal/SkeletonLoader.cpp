/*
 * Turns the JSON text of a skeleton file into SkeletonData, checking each part as it is read.
 * LoadSkeletonFile fetches the text and ParseSkeletonData runs a Reader over the parsed tree. The
 * Reader works in a fixed order, because later parts refer to earlier ones by name: the names are
 * turned into indices through maps filled along the way. The first failed check ends the read, and
 * the caller then gets a message with null data instead of a half-filled skeleton.
 */
#include "platform/skeletal/SkeletonLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/core/FieldError.h"
#include "platform/core/JsonChecks.h"

namespace ms {

namespace {

using nlohmann::json;

// Accepts three or four components, and the size check also keeps the loop within c. A missing
// alpha stays at 1, so [1, 0.5, 0] becomes the opaque (1, 0.5, 0, 1).
Color ToColor(const json& value, const std::string& path) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4))
        FailField(path, "must be a colour [r, g, b] or [r, g, b, a] with components from 0 to 1");
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value.size(); ++i) {
        c[i] = ToNumber(value[i], IndexPath(path, i));
        if (c[i] < 0.0f || c[i] > 1.0f) FailField(IndexPath(path, i), "must lie between 0 and 1");
    }
    return {c[0], c[1], c[2], c[3]};
}

// Fills one SkeletonData from one JSON tree. The code after each check relies on FailField not
// returning: a negative index, for instance, is used without a second test once the check has
// passed.
class Reader {
public:
    Reader(SkeletonData& data, std::string_view fileName) : data_(data), fileName_(fileName) {}

    // The order matters: regions need the atlas size, slots need bones and skins, and timelines
    // need bones, slots and the attachments of the skins.
    void Read(const json& root) {
        RequireObject(root, "(top level)");
        ReadAtlas(root);
        if (const json* mix = FindMember(root, "defaultMix")) {
            data_.defaultMix = ToNumber(*mix, "defaultMix");
            if (data_.defaultMix < 0.0f) FailField("defaultMix", "must not be negative");
        }
        ReadBones(root);
        ReadSkins(root);  // before slots: a slot's setup attachment must name an attachment of some skin
        ReadSlots(root);
        ReadAnimations(root);
        // Comes after ReadSkins so that the name can be checked against the skins read. An empty
        // name is accepted and means that no skin is worn.
        if (const json* skin = FindMember(root, "skin")) {
            if (!skin->is_string()) FailField("skin", "must be a skin name");
            data_.initialSkin = skin->get<std::string>();
            if (!data_.initialSkin.empty() && !data_.FindSkin(data_.initialSkin))
                FailField("skin", "no skin named " + Quoted(data_.initialSkin));
        }
    }

private:
    void ReadAtlas(const json& root) {
        const json& atlas = RequireObject(RequireMember(root, "atlas", ""), "atlas");
        std::string image = RequiredText(atlas, "image", "atlas");
        std::filesystem::path folder = std::filesystem::path(fileName_).parent_path();
        // The picture's path is given relative to the skeleton file's folder and stored relative
        // to whatever fileName is relative to. For "skeletons/marine.json", the image
        // "../art/marine.png" becomes "art/marine.png", with forward slashes on every platform.
        data_.atlasImage = (folder / image).lexically_normal().generic_string();
        float w = RequiredNumber(atlas, "width", "atlas");
        float h = RequiredNumber(atlas, "height", "atlas");
        // Later code divides by these sizes, so zero must not get through; the floor test turns
        // away fractions such as 512.5, which the casts below would silently cut.
        if (w < 1.0f || h < 1.0f || w != std::floor(w) || h != std::floor(h))
            FailField("atlas", "width and height must be whole numbers of pixels, at least 1");
        data_.atlasWidth = static_cast<int>(w);
        data_.atlasHeight = static_cast<int>(h);
    }

    void ReadBones(const json& root) {
        const json& bones = RequireArray(RequireMember(root, "bones", ""), "bones");
        if (bones.empty()) FailField("bones", "must hold at least one bone");
        for (size_t i = 0; i < bones.size(); ++i) {
            std::string path = IndexPath("bones", i);
            const json& b = RequireObject(bones[i], path);
            BoneData bone;
            bone.index = static_cast<int>(i);
            bone.name = RequiredText(b, "name", path);
            if (BoneIndex(bone.name) >= 0)
                FailField(MemberPath(path, "name"), "a second bone named " + Quoted(bone.name));
            // A missing parent and an explicit null both leave the parent at -1, which makes the
            // bone a root. More than one root is accepted.
            if (const json* parent = FindMember(b, "parent"); parent && !parent->is_null()) {
                if (!parent->is_string()) FailField(MemberPath(path, "parent"), "must be a bone name");
                // The map holds only the bones before this one, since a bone is added at the end
                // of its own turn. A bone therefore can't be its own parent, cycles can't form,
                // and a parent's index is lower than its child's, which
                // Skeleton::UpdateWorldTransform needs for its single pass.
                bone.parent = BoneIndex(parent->get<std::string>());
                if (bone.parent < 0)
                    FailField(MemberPath(path, "parent"),
                              "no bone named " + Quoted(parent->get<std::string>()) + " before this one");
            }
            bone.x = OptionalNumber(b, "x", path, 0.0f);
            bone.y = OptionalNumber(b, "y", path, 0.0f);
            bone.rotation = OptionalNumber(b, "rotation", path, 0.0f);
            bone.scaleX = OptionalNumber(b, "scaleX", path, 1.0f);
            bone.scaleY = OptionalNumber(b, "scaleY", path, 1.0f);
            bone.length = OptionalNumber(b, "length", path, 0.0f);
            if (bone.length < 0.0f) FailField(MemberPath(path, "length"), "must not be negative");
            // The map entry copies the name, so it has to be made before the bone is moved into
            // the list.
            boneIndex_.emplace(bone.name, bone.index);
            data_.bones.push_back(std::move(bone));
        }
    }

    // Slot names are needed by skins before the slots themselves are read.
    void CollectSlotNames(const json& root) {
        // Checks the list's shape and gives each slot its index and name. Bone, attachment and
        // colour keep their defaults until ReadSlots fills them in.
        const json& slots = RequireArray(RequireMember(root, "slots", ""), "slots");
        for (size_t i = 0; i < slots.size(); ++i) {
            std::string path = IndexPath("slots", i);
            const json& s = RequireObject(slots[i], path);
            SlotData slot;
            slot.index = static_cast<int>(i);
            slot.name = RequiredText(s, "name", path);
            if (SlotIndex(slot.name) >= 0)
                FailField(MemberPath(path, "name"), "a second slot named " + Quoted(slot.name));
            slotIndex_.emplace(slot.name, slot.index);
            data_.slots.push_back(std::move(slot));
        }
    }

    void ReadSlots(const json& root) {
        // CollectSlotNames has already required this member and checked that it is an array of
        // objects, so it is dereferenced without a test. Its entries line up one to one with
        // data_.slots.
        const json& slots = *FindMember(root, "slots");
        for (size_t i = 0; i < slots.size(); ++i) {
            std::string path = IndexPath("slots", i);
            const json& s = slots[i];
            SlotData& slot = data_.slots[i];
            std::string bone = RequiredText(s, "bone", path);
            slot.bone = BoneIndex(bone);
            if (slot.bone < 0) FailField(MemberPath(path, "bone"), "no bone named " + Quoted(bone));
            // Missing or null leaves the setup attachment at -1, so the slot starts empty.
            if (const json* a = FindMember(s, "attachment"); a && !a->is_null())
                slot.attachment = AttachmentName(*a, slot.index, MemberPath(path, "attachment"));
            if (const json* c = FindMember(s, "color")) slot.color = ToColor(*c, MemberPath(path, "color"));
        }
    }

    int SlotNamed(const std::string& name, const std::string& path) {
        int slot = SlotIndex(name);
        if (slot < 0) FailField(path, "no slot named " + Quoted(name));
        return slot;
    }

    // An attachment name used by a slot or an animation must be given to that slot by at least one skin;
    // a misspelt name would otherwise show nothing without a word.
    int AttachmentName(const json& value, int slot, const std::string& path) {
        if (!value.is_string()) FailField(path, "must be an attachment name or null");
        // A name that no skin uses gives -1 here. Interned ids start at 0, so no skin entry
        // matches -1 and the check below fails; an id that is returned is therefore a valid index
        // into attachmentNames.
        int id = AttachmentIndex(value.get<std::string>());
        bool known = false;
        // The slot counts as well as the name: an attachment that skins give only to another slot
        // is refused.
        for (const Skin& skin : data_.skins) known = known || skin.Find(slot, id) != nullptr;
        if (!known)
            FailField(path, "no skin has an attachment " + Quoted(value.get<std::string>()) + " for slot " +
                                Quoted(data_.slots[static_cast<size_t>(slot)].name));
        return id;
    }

    // Gives equal names one id across all skins and slots. If two skins both have "gun", their
    // entries share an id, and that is how Skeleton::SetSkin can swap the picture while the slot
    // keeps the same attachment id.
    int InternName(const std::string& name) {
        int id = AttachmentIndex(name);
        if (id >= 0) return id;
        // The id is the list's size before the name is added, 0 for the first name. Map and list
        // must grow together, or ids would point at the wrong names.
        attachmentIndex_.emplace(name, static_cast<int>(data_.attachmentNames.size()));
        data_.attachmentNames.push_back(name);
        return static_cast<int>(data_.attachmentNames.size()) - 1;
    }

    void ReadSkins(const json& root) {
        CollectSlotNames(root);
        const json* skins = FindMember(root, "skins");
        // A file without skins is valid, but then a slot or key that names an attachment fails, as
        // there is no skin to provide it.
        if (!skins) return;
        RequireObject(*skins, "skins");
        // nlohmann::json keeps object members sorted by key, so skins are stored in name order and
        // not in the order of the file.
        for (const auto& [skinName, slots] : skins->items()) {
            std::string path = MemberPath("skins", skinName);
            Skin skin;
            skin.name = skinName;
            // Makes one list for each slot, including those this skin leaves empty, so that slot
            // indices can be used directly below.
            skin.slots.resize(data_.slots.size());
            RequireObject(slots, path);
            for (const auto& [slotName, attachments] : slots.items()) {
                std::string slotPath = MemberPath(path, slotName);
                int slot = SlotNamed(slotName, slotPath);
                RequireObject(attachments, slotPath);
                for (const auto& [attachmentName, region] : attachments.items()) {
                    Skin::Entry entry;
                    entry.name = InternName(attachmentName);
                    entry.attachment = ReadRegion(region, attachmentName, MemberPath(slotPath, attachmentName));
                    skin.slots[static_cast<size_t>(slot)].push_back(std::move(entry));
                }
            }
            data_.skins.push_back(std::move(skin));
        }
    }

    RegionAttachment ReadRegion(const json& r, const std::string& name, const std::string& path) {
        RequireObject(r, path);
        RegionAttachment out;
        out.name = name;
        const json& rect = RequireMember(r, "region", path);
        std::string rectPath = MemberPath(path, "region");
        if (!rect.is_array() || rect.size() != 4) FailField(rectPath, "must be [x, y, width, height] in atlas pixels");
        float px[4];
        for (size_t i = 0; i < 4; ++i) px[i] = ToNumber(rect[i], IndexPath(rectPath, i));
        if (px[2] <= 0.0f || px[3] <= 0.0f) FailField(rectPath, "width and height must be positive");
        // A region may touch the right and bottom edges of the atlas but not cross them, which
        // keeps the texture coordinates below within 0 to 1.
        if (px[0] < 0.0f || px[1] < 0.0f || px[0] + px[2] > static_cast<float>(data_.atlasWidth) ||
            px[1] + px[3] > static_cast<float>(data_.atlasHeight))
            FailField(rectPath, "lies outside the " + std::to_string(data_.atlasWidth) + " x " +
                                    std::to_string(data_.atlasHeight) + " atlas");
        // Pixels become fractions of the atlas. In a 200 x 100 atlas, the region [50, 20, 100, 40]
        // gives uvMin (0.25, 0.2) and uvMax (0.75, 0.6).
        out.uvMin = {px[0] / static_cast<float>(data_.atlasWidth), px[1] / static_cast<float>(data_.atlasHeight)};
        out.uvMax = {(px[0] + px[2]) / static_cast<float>(data_.atlasWidth),
                     (px[1] + px[3]) / static_cast<float>(data_.atlasHeight)};

        // The quad's size in the bone's space is separate from the region's size in pixels, so a
        // picture can be packed at any resolution without changing how large it is drawn.
        float w = RequiredNumber(r, "width", path);
        float h = RequiredNumber(r, "height", path);
        if (w <= 0.0f || h <= 0.0f) FailField(path, "width and height must be positive");
        Vec2 offset{OptionalNumber(r, "x", path, 0.0f), OptionalNumber(r, "y", path, 0.0f)};
        float radians = OptionalNumber(r, "rotation", path, 0.0f) * kDegToRad;
        float cs = std::cos(radians), sn = std::sin(radians);
        // Corners are turned about the quad's own centre first and then moved by the offset. With
        // width 4, height 2, rotation 90 and x 10, the lower left (-2, -1) turns to (1, -2) and
        // ends at (11, -2).
        const Vec2 local[4] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
        for (int i = 0; i < 4; ++i)
            out.corners[i] = offset + Vec2{local[i].x * cs - local[i].y * sn, local[i].x * sn + local[i].y * cs};
        // Starting from 0 replaces the -1 that stands for "not worked out". The quad above has
        // corners at x 9 and 11 and y -2 and 2, so its reach is 11.
        out.reach = 0.0f;
        for (const Vec2& c : out.corners) out.reach = std::max({out.reach, std::fabs(c.x), std::fabs(c.y)});
        return out;
    }

    static bool ReadStepped(const json& key, const std::string& path) {
        // A key without a curve is linear. A value that is not a string equals neither name below,
        // so it ends in the same error as an unknown name.
        const json* curve = FindMember(key, "curve");
        if (!curve) return false;
        if (*curve == "stepped") return true;
        if (*curve == "linear") return false;
        FailField(MemberPath(path, "curve"), "must be \"linear\" or \"stepped\", not " + curve->dump());
    }

    // Reads a list of keys in time order, handing each to `read`; returns the last key's time.
    template <class Fn>
    float ReadKeys(const json& keys, const std::string& path, Fn read) {
        // Each key's time is checked before `read` sees the key, so the lists the callbacks build
        // are in time order. An empty list is refused, so a timeline that gets stored has at least
        // one key.
        RequireArray(keys, path);
        if (keys.empty()) FailField(path, "must hold at least one key");
        float last = 0.0f;
        for (size_t i = 0; i < keys.size(); ++i) {
            std::string keyPath = IndexPath(path, i);
            const json& k = RequireObject(keys[i], keyPath);
            float time = RequiredNumber(k, "time", keyPath);
            if (time < 0.0f) FailField(MemberPath(keyPath, "time"), "must not be negative");
            // Equal times are allowed: 0, 0.5, 0.5 passes, while 0.5, 0.4 fails. Since times can't
            // go down, the last one is also the largest, and callers use it as the timeline's end.
            if (i > 0 && time < last) FailField(MemberPath(keyPath, "time"), "keys must be in time order");
            last = time;
            read(k, keyPath, time);
        }
        return last;
    }

    void ReadAnimations(const json& root) {
        const json* animations = FindMember(root, "animations");
        if (!animations) return;
        RequireObject(*animations, "animations");
        for (const auto& [name, a] : animations->items()) {
            std::string path = MemberPath("animations", name);
            RequireObject(a, path);
            Animation anim;
            anim.name = name;
            // Collects the latest key time over both groups of timelines. An animation with
            // neither group is accepted and gets a duration of 0.
            float end = 0.0f;
            if (const json* bones = FindMember(a, "bones"))
                end = std::max(end, ReadBoneTimelines(anim, *bones, MemberPath(path, "bones")));
            if (const json* slots = FindMember(a, "slots"))
                end = std::max(end, ReadSlotTimelines(anim, *slots, MemberPath(path, "slots")));
            anim.duration = end;
            // An explicit duration replaces the one found from the keys, whether longer or
            // shorter. Timelines ending at 0.8 and 1.2 give 1.2, but with "duration": 2 the
            // animation lasts 2.
            if (const json* d = FindMember(a, "duration")) {
                anim.duration = ToNumber(*d, MemberPath(path, "duration"));
                if (anim.duration < 0.0f) FailField(MemberPath(path, "duration"), "must not be negative");
            }
            // Runs once both groups have been read, so it sees the complete timelines; the bone
            // and slot counts are final by now.
            anim.IndexProperties(static_cast<int>(data_.bones.size()), static_cast<int>(data_.slots.size()));
            data_.animations.push_back(std::move(anim));
        }
    }

    float ReadBoneTimelines(Animation& anim, const json& bones, const std::string& path) {
        RequireObject(bones, path);
        float end = 0.0f;
        for (const auto& [boneName, timelines] : bones.items()) {
            std::string bonePath = MemberPath(path, boneName);
            int bone = BoneIndex(boneName);
            // An unknown bone stops the load, so the index stored in each timeline below can be
            // used on the bone list directly.
            if (bone < 0) FailField(bonePath, "no bone named " + Quoted(boneName));
            RequireObject(timelines, bonePath);
            for (const auto& [type, keys] : timelines.items()) {
                std::string tlPath = MemberPath(bonePath, type);
                if (type == "rotate") {
                    // The callback appends to this local timeline by reference while ReadKeys
                    // runs; only the finished timeline is moved into the animation.
                    Timeline<float> t{bone, {}};
                    end = std::max(end, ReadKeys(keys, tlPath, [&](const json& k, const std::string& kp, float time) {
                                       t.keys.push_back({time, RequiredNumber(k, "angle", kp), ReadStepped(k, kp)});
                                   }));
                    anim.rotations.push_back(std::move(t));
                } else if (type == "translate" || type == "scale") {
                    // An axis left out of a key takes the neutral value for its type. A key with
                    // only "x": 2 means (2, 1) for a scale and (2, 0) for a translation, whereas a
                    // rotate key must give its angle.
                    float fallback = type == "scale" ? 1.0f : 0.0f;
                    Timeline<Vec2> t{bone, {}};
                    end =
                        std::max(end, ReadKeys(keys, tlPath, [&](const json& k, const std::string& kp, float time) {
                                     Vec2 v{OptionalNumber(k, "x", kp, fallback), OptionalNumber(k, "y", kp, fallback)};
                                     t.keys.push_back({time, v, ReadStepped(k, kp)});
                                 }));
                    (type == "scale" ? anim.scales : anim.translations).push_back(std::move(t));
                } else {
                    // Unknown types are errors, so a misspelt timeline is reported instead of
                    // being dropped.
                    FailField(tlPath, "unknown bone timeline (use \"rotate\", \"translate\" or \"scale\")");
                }
            }
        }
        return end;
    }

    float ReadSlotTimelines(Animation& anim, const json& slots, const std::string& path) {
        RequireObject(slots, path);
        float end = 0.0f;
        for (const auto& [slotName, timelines] : slots.items()) {
            std::string slotPath = MemberPath(path, slotName);
            int slot = SlotNamed(slotName, slotPath);
            RequireObject(timelines, slotPath);
            for (const auto& [type, keys] : timelines.items()) {
                std::string tlPath = MemberPath(slotPath, type);
                if (type == "attachment") {
                    AttachmentTimeline t{slot, {}};
                    end = std::max(end, ReadKeys(keys, tlPath, [&](const json& k, const std::string& kp, float time) {
                                       const json* n = FindMember(k, "name");
                                       // Hiding the attachment has to be written as null, which is
                                       // stored as -1. Leaving the name out is an error, so a
                                       // forgotten name can't pass for a hidden slot.
                                       if (!n) FailField(MemberPath(kp, "name"), "is missing (null shows nothing)");
                                       int id = n->is_null() ? -1 : AttachmentName(*n, slot, MemberPath(kp, "name"));
                                       // Attachment keys carry no curve, as there is nothing to
                                       // blend between two ids; colour keys below do read one.
                                       t.keys.push_back({time, id});
                                   }));
                    anim.attachments.push_back(std::move(t));
                } else if (type == "color") {
                    Timeline<Color> t{slot, {}};
                    end =
                        std::max(end, ReadKeys(keys, tlPath, [&](const json& k, const std::string& kp, float time) {
                                     const json* c = FindMember(k, "color");
                                     if (!c) FailField(MemberPath(kp, "color"), "is missing");
                                     t.keys.push_back({time, ToColor(*c, MemberPath(kp, "color")), ReadStepped(k, kp)});
                                 }));
                    anim.colors.push_back(std::move(t));
                } else {
                    FailField(tlPath, "unknown slot timeline (use \"attachment\" or \"color\")");
                }
            }
        }
        return end;
    }

    // Names are looked up by map while loading: a search of the lists made a skeleton of 100 000 bones
    // take 25 s.
    static int IndexIn(const std::unordered_map<std::string, int>& index, const std::string& name) {
        auto it = index.find(name);
        // Gives -1 for a miss, as the Find methods of SkeletonData do, so callers test for a
        // negative index in both cases.
        return it == index.end() ? -1 : it->second;
    }
    int BoneIndex(const std::string& name) const { return IndexIn(boneIndex_, name); }
    int SlotIndex(const std::string& name) const { return IndexIn(slotIndex_, name); }
    int AttachmentIndex(const std::string& name) const { return IndexIn(attachmentIndex_, name); }

    // Held by reference, so the data must outlive the reader; ParseSkeletonData meets this by
    // using a temporary Reader on data it owns.
    SkeletonData& data_;
    std::string fileName_;
    // Name to index for the lists in data_. An entry is added along with each element, and the
    // duplicate checks for bones and slots rely on that.
    std::unordered_map<std::string, int> boneIndex_, slotIndex_, attachmentIndex_;
};

}  // namespace

// On failure the partly filled data is dropped and only the error is returned; on success the
// error is empty. The file name is stored first because it labels the errors.
SkeletonLoadResult ParseSkeletonData(std::string_view text, std::string_view fileName) {
    auto data = std::make_shared<SkeletonData>();
    data->name = std::string(fileName);
    std::string error =
        ReadJsonData(text, data->name, "not valid JSON", [&](const json& root) { Reader(*data, fileName).Read(root); });
    if (!error.empty()) return {nullptr, std::move(error)};
    return {std::move(data), {}};
}

// Opens `path`, but uses `fileName` in messages and as the base of the atlas picture's path, so
// the two may differ.
SkeletonLoadResult LoadSkeletonFile(const std::filesystem::path& path, std::string_view fileName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {nullptr, std::string(fileName) + ": cannot be read"};
    std::ostringstream text;
    // An empty file sets the fail bit on `text`, yet str() still returns an empty string, which
    // leaves the verdict to the parser.
    text << in.rdbuf();
    return ParseSkeletonData(text.str(), fileName);
}

}  // namespace ms
