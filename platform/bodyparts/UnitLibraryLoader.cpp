/*
 * Turns a JSON text into a checked UnitLibrary, or into an error message and no library. The data
 * flows in one direction: rectangles and body parts come first, then animations that refer to them
 * by name, then types that refer to animations. Names are resolved to indices or pointers while
 * reading, so an unknown one ends the load with the path of the field at fault. The helpers at the
 * top check and convert single values; Reader walks the document with them and fills the library
 * it was given.
 */
#include "platform/bodyparts/UnitLibraryLoader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/FieldError.h"
#include "platform/core/JsonChecks.h"

namespace ms {

namespace {

using nlohmann::json;

// The first bad field ends the load (FailField); ParseUnitLibrary reports it as every loader does.
[[noreturn]] void Fail(std::string field, std::string problem) { FailField(std::move(field), std::move(problem)); }

// The kit's data keeps its numbers within a million (core's ToNumber allows a billion).
float ToKitNumber(const json& value, const std::string& path) {
    // The checks run on the double, before it is narrowed to the float that the library stores.
    if (!value.is_number()) Fail(path, "must be a number, not " + value.dump());
    double d = value.get<double>();
    if (!std::isfinite(d) || std::abs(d) > 1e6) Fail(path, "must be a finite number between -1e6 and 1e6");
    return static_cast<float>(d);
}

// Whole numbers up to a million fit a float exactly, so going through ToKitNumber loses nothing
// for them, and the range it enforces keeps the cast to int from overflowing.
int ToInteger(const json& value, const std::string& path) {
    float f = ToKitNumber(value, path);
    if (f != std::floor(f)) Fail(path, "must be a whole number");
    return static_cast<int>(f);
}

bool ToBool(const json& value, const std::string& path) {
    if (!value.is_boolean()) Fail(path, "must be true or false");
    return value.get<bool>();
}

Vec2 ToVec2(const json& value, const std::string& path) {
    if (!value.is_array() || value.size() != 2) Fail(path, "must be a pair [x, y]");
    return {ToKitNumber(value[0], IndexPath(path, 0)), ToKitNumber(value[1], IndexPath(path, 1))};
}

// The returned reference points into `value`, so it is valid only as long as the JSON document is.
const std::string& ToName(const json& value, const std::string& path) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) Fail(path, "must be a non-empty text");
    return value.get_ref<const std::string&>();
}

// Holds the library by reference and fills it step by step. A failure leaves it half filled, so
// the caller has to drop it then.
class Reader {
public:
    Reader(UnitLibrary& library) : lib_(library) {}

    // The order matters, and so does indexing between the steps: poses look up rectangles and
    // parts by name, and types look up animations. Without the first Index call every pose would
    // fail on an unknown part. The last call makes the types themselves findable; they are
    // optional, the other members are not.
    void Read(const json& root) {
        RequireObject(root, "(top level)");
        ReadSheet(RequireMember(root, "sheet", ""));
        ReadParts(RequireMember(root, "parts", ""));
        lib_.Index();
        ReadAnimations(RequireMember(root, "animations", ""));
        lib_.Index();
        if (const json* types = FindMember(root, "types")) ReadTypes(*types);
        lib_.Index();
    }

private:
    void ReadSheet(const json& sheet) {
        RequireObject(sheet, "sheet");
        lib_.sheetWidth = ToInteger(RequireMember(sheet, "width", "sheet"), "sheet.width");
        lib_.sheetHeight = ToInteger(RequireMember(sheet, "height", "sheet"), "sheet.height");
        if (lib_.sheetWidth < 1 || lib_.sheetHeight < 1 || lib_.sheetWidth > 16384 || lib_.sheetHeight > 16384)
            Fail("sheet", "width and height must be whole numbers of pixels from 1 to 16384");
        // Read before the rectangles, because their world sizes are divided by it. Without the
        // member the library's default stays.
        if (const json* ppu = FindMember(sheet, "pixelsPerUnit")) {
            lib_.pixelsPerUnit = ToKitNumber(*ppu, "sheet.pixelsPerUnit");
            if (lib_.pixelsPerUnit <= 0.0f) Fail("sheet.pixelsPerUnit", "must be above 0");
        }
        const json& rects = RequireMember(sheet, "rects", "sheet");
        RequireObject(rects, "sheet.rects");
        // This JSON type keeps an object's members sorted by name, so rectangle indices follow
        // name order and not the order in the text.
        for (const auto& [name, r] : rects.items()) {
            std::string path = MemberPath("sheet.rects", name);
            if (!r.is_array() || r.size() != 4) Fail(path, "must be [x, y, width, height] in sheet pixels");
            float px[4];
            for (size_t i = 0; i < 4; ++i) px[i] = ToKitNumber(r[i], IndexPath(path, i));
            if (px[2] <= 0.0f || px[3] <= 0.0f) Fail(path, "width and height must be above 0");
            // Touching the right or bottom edge is allowed: on a sheet 64 wide, x 48 with width 16
            // ends at exactly 64 and passes.
            if (px[0] < 0.0f || px[1] < 0.0f || px[0] + px[2] > static_cast<float>(lib_.sheetWidth) ||
                px[1] + px[3] > static_cast<float>(lib_.sheetHeight))
                Fail(path, "lies outside the " + std::to_string(lib_.sheetWidth) + " x " +
                               std::to_string(lib_.sheetHeight) + " sheet");
            float w = static_cast<float>(lib_.sheetWidth), h = static_cast<float>(lib_.sheetHeight);
            // On a 64 x 32 sheet at 16 pixels per unit, [16, 0, 16, 32] gives the corners (0.25,
            // 0) and (0.5, 1) and a world size of 1 x 2.
            lib_.rects.push_back({name,
                                  {px[0] / w, px[1] / h},
                                  {(px[0] + px[2]) / w, (px[1] + px[3]) / h},
                                  {px[2] / lib_.pixelsPerUnit, px[3] / lib_.pixelsPerUnit}});
        }
    }

    void ReadParts(const json& parts) {
        RequireArray(parts, "parts");
        if (parts.empty()) Fail("parts", "must name at least one body part");
        for (size_t i = 0; i < parts.size(); ++i) {
            const std::string& name = ToName(parts[i], IndexPath("parts", i));
            // The part index is not built yet, hence the scan. A duplicate has to be refused
            // because a lookup by name would find only the first of the two.
            for (const std::string& known : lib_.parts)
                if (known == name) Fail(IndexPath("parts", i), "a second body part named " + Quoted(name));
            lib_.parts.push_back(name);
        }
    }

    void ReadAnimations(const json& animations) {
        RequireObject(animations, "animations");
        for (const auto& [name, a] : animations.items()) {
            std::string path = MemberPath("animations", name);
            RequireObject(a, path);
            auto anim = std::make_unique<SingleAnimation>();
            anim->name = name;
            // Members left out keep the defaults of SingleAnimation. The rate must be above 0
            // because duration() divides by it.
            if (const json* fps = FindMember(a, "fps")) {
                anim->framesPerSecond = ToKitNumber(*fps, MemberPath(path, "fps"));
                if (anim->framesPerSecond <= 0.0f || anim->framesPerSecond > 1000.0f)
                    Fail(MemberPath(path, "fps"), "must be above 0 and at most 1000 frames per second");
            }
            if (const json* loop = FindMember(a, "loop")) anim->loop = ToBool(*loop, MemberPath(path, "loop"));
            if (const json* pivot = FindMember(a, "pivot")) anim->pivot = ToVec2(*pivot, MemberPath(path, "pivot"));
            ReadFrames(*anim, RequireMember(a, "frames", path), MemberPath(path, "frames"));
            lib_.animations.push_back(std::move(anim));
        }
    }

    // Goes over the frames twice: the first pass validates part names and collects the parts in
    // use, the second reads the poses into slots that are the same in each frame. That shared
    // layout is what lets SingleAnimation::Pose use one slot table for the whole animation.
    void ReadFrames(SingleAnimation& anim, const json& frames, const std::string& path) {
        RequireArray(frames, path);
        if (frames.empty()) Fail(path, "must hold at least one frame");
        // First the parts any frame poses, so that every frame has one slot per part.
        anim.slotOfPart.assign(lib_.parts.size(), -1);
        for (size_t f = 0; f < frames.size(); ++f) {
            std::string framePath = IndexPath(path, f);
            RequireObject(frames[f], framePath);
            const json& parts = RequireMember(frames[f], "parts", framePath);
            RequireObject(parts, MemberPath(framePath, "parts"));
            for (const auto& [partName, pose] : parts.items()) {
                int part = lib_.FindPart(partName);
                if (part < 0)
                    Fail(MemberPath(MemberPath(framePath, "parts"), partName),
                         "no body part named " + Quoted(partName) + " in parts");
                // Here 0 only marks the part as used; the loop below replaces it with the real
                // slot.
                anim.slotOfPart[static_cast<size_t>(part)] = 0;
            }
        }
        // Hands out slots in ascending part order. With four library parts, of which the frames
        // pose 1 and 3, slotOfPart becomes [-1, 0, -1, 1] and parts becomes [1, 3].
        for (size_t p = 0; p < anim.slotOfPart.size(); ++p)
            if (anim.slotOfPart[p] == 0) {
                anim.slotOfPart[p] = static_cast<int>(anim.parts.size());
                anim.parts.push_back(static_cast<int>(p));
            }
        for (size_t f = 0; f < frames.size(); ++f) {
            std::string framePath = IndexPath(path, f);
            AnimationFrame frame;
            // Parts that other frames pose but this one leaves out keep a default pose, whose
            // `present` is false.
            frame.poses.resize(anim.parts.size());
            // The first pass has made sure that "parts" exists and that its names are known, so
            // neither the member access nor the slot lookup needs a check here.
            for (const auto& [partName, pose] : frames[f]["parts"].items()) {
                int part = lib_.FindPart(partName);
                size_t slot = static_cast<size_t>(anim.slotOfPart[static_cast<size_t>(part)]);
                frame.poses[slot] = ReadPose(pose, MemberPath(MemberPath(framePath, "parts"), partName));
            }
            if (const json* triggers = FindMember(frames[f], "triggers")) {
                std::string tp = MemberPath(framePath, "triggers");
                RequireArray(*triggers, tp);
                for (size_t t = 0; t < triggers->size(); ++t)
                    frame.triggers.push_back(ToName((*triggers)[t], IndexPath(tp, t)));
            }
            anim.frames.push_back(std::move(frame));
        }
    }

    // Only "rect" is required. The other members override defaults, and the path is carried along
    // for the messages.
    PartPose ReadPose(const json& p, const std::string& path) {
        RequireObject(p, path);
        PartPose pose;
        pose.present = true;
        const std::string& rectName = ToName(RequireMember(p, "rect", path), MemberPath(path, "rect"));
        pose.rect = lib_.FindRect(rectName);
        if (pose.rect < 0) Fail(MemberPath(path, "rect"), "no sheet rectangle named " + Quoted(rectName));
        // The rectangle's own world size is the default, which a "size" member replaces below.
        pose.size = lib_.rects[static_cast<size_t>(pose.rect)].worldSize;
        if (const json* v = FindMember(p, "pos")) pose.position = ToVec2(*v, MemberPath(path, "pos"));
        if (const json* v = FindMember(p, "rot")) pose.rotation = ToKitNumber(*v, MemberPath(path, "rot"));
        if (const json* v = FindMember(p, "size")) {
            pose.size = ToVec2(*v, MemberPath(path, "size"));
            if (pose.size.x <= 0.0f || pose.size.y <= 0.0f)
                Fail(MemberPath(path, "size"), "width and height must be above 0");
        }
        if (const json* v = FindMember(p, "order")) {
            pose.order = ToInteger(*v, MemberPath(path, "order"));
            if (std::abs(pose.order) > 100000) Fail(MemberPath(path, "order"), "must lie between -100000 and 100000");
        }
        if (const json* v = FindMember(p, "flipX")) pose.flipX = ToBool(*v, MemberPath(path, "flipX"));
        if (const json* v = FindMember(p, "flipY")) pose.flipY = ToBool(*v, MemberPath(path, "flipY"));
        if (const json* v = FindMember(p, "hidden")) pose.hidden = ToBool(*v, MemberPath(path, "hidden"));
        return pose;
    }

    void ReadTypes(const json& types) {
        RequireObject(types, "types");
        for (const auto& [name, t] : types.items()) {
            std::string path = MemberPath("types", name);
            RequireObject(t, path);
            auto type = std::make_unique<AnimationType>();
            type->name = name;
            // Checked before the directions are read, so a misspelt "Rigth" is reported as an
            // unknown direction and not as a missing "Right".
            for (const auto& [key, value] : t.items())
                if (!DirectionFromName(key))
                    Fail(MemberPath(path, key),
                         "is not a direction (use Right, UpRight, Up, UpLeft, Left, DownLeft, Down, "
                         "DownRight)");
            // Each direction must be given, because AnimationType::Get dereferences its pointer
            // without a check. Several directions may name the same animation.
            for (int d = 0; d < kDirectionCount; ++d) {
                std::string_view dir = kDirectionNames[static_cast<size_t>(d)];
                const std::string& animName = ToName(RequireMember(t, dir, path), MemberPath(path, dir));
                const SingleAnimation* anim = lib_.FindAnimation(animName);
                if (!anim) Fail(MemberPath(path, dir), "no animation named " + Quoted(animName));
                // The pointer stays valid when the type is stored, since the library owns each
                // animation through its own unique_ptr.
                type->directions[static_cast<size_t>(d)] = anim;
            }
            lib_.types.push_back(std::move(type));
        }
    }

    UnitLibrary& lib_;
};

}  // namespace

// `fileName` is only a label, kept as the library's name and used in messages. Any error discards
// the partly filled library, so a caller gets either a complete one or nullptr with the message.
UnitLibraryLoadResult ParseUnitLibrary(std::string_view text, std::string_view fileName) {
    auto library = std::make_shared<UnitLibrary>();
    library->name = std::string(fileName);
    std::string error =
        ReadJsonData(text, library->name, "not readable JSON", [&](const json& root) { Reader(*library).Read(root); });
    if (!error.empty()) return {nullptr, std::move(error)};
    return {std::move(library), {}};
}

UnitLibraryLoadResult LoadUnitLibraryFile(const std::filesystem::path& path, std::string_view fileName) {
    // Opened in binary mode so that the parser gets the bytes unchanged, without line-end
    // translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {nullptr, std::string(fileName) + ": cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    return ParseUnitLibrary(text.str(), fileName);
}

}  // namespace ms
