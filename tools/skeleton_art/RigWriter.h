#pragma once
// Collects the pictures, bones, slots, skins and animations of one skeleton as the art code draws and rigs
// it, then packs the pictures into one atlas and writes NAME.png and NAME.json (the skeleton file format of
// platform/skeletal/README.md).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Image.h"

namespace ms::art {

class RigWriter {
public:
    struct Animation {
        std::string name;
        float duration = 0.0f;
        struct Track {
            std::string target;  // bone or slot
            std::string type;    // rotate, translate, scale, attachment, color
            std::vector<std::pair<float, std::vector<float>>> keys;
            std::vector<std::pair<float, std::optional<std::string>>> attachmentKeys;
            std::vector<bool> stepped;
        };
        std::vector<Track> tracks;

        void Rotate(const std::string& bone, std::vector<std::pair<float, float>> keys);
        void Translate(const std::string& bone, std::vector<std::pair<float, Vec2>> keys);
        void Scale(const std::string& bone, std::vector<std::pair<float, Vec2>> keys);
        void Tint(const std::string& slot, std::vector<std::pair<float, Color>> keys);
        void Attachment(const std::string& slot, std::vector<std::pair<float, std::optional<std::string>>> keys);
        /// Samples `angle(phase)` (phase from 0 to 1) at `count` even steps over the duration, closing the loop.
        void RotateCurve(const std::string& bone, int count, const std::function<float(float)>& angle);
        void TranslateCurve(const std::string& bone, int count, const std::function<Vec2(float)>& offset);
    };

    explicit RigWriter(float pixelsPerUnit) : pixelsPerUnit_(pixelsPerUnit) {}

    /// A picture for the atlas; its size in world units is its pixel size over the pixels per unit.
    void AddPart(const std::string& name, Image image);
    Vec2 PartSize(const std::string& name) const;

    void Bone(const std::string& name, const std::string& parent, Vec2 position, float rotation, float length);
    void Slot(const std::string& name, const std::string& bone, const std::string& attachment,
              Color color = Color::White());
    /// Gives `slot` in `skin` an attachment showing `part`, centred at `offset` in the bone's space.
    void Attach(const std::string& skin, const std::string& slot, const std::string& attachment,
                const std::string& part, Vec2 offset, float rotation);
    Animation& AddAnimation(const std::string& name, float duration);

    /// Writes folder/NAME.png and folder/NAME.json; false with a reason on failure.
    bool Write(const std::string& folder, const std::string& name, const std::string& initialSkin, float defaultMix,
               std::string* error) const;

private:
    struct BoneDef {
        std::string name, parent;
        Vec2 position;
        float rotation, length;
    };
    struct SlotDef {
        std::string name, bone, attachment;
        Color color;
    };
    struct AttachDef {
        std::string skin, slot, attachment, part;
        Vec2 offset;
        float rotation;
    };

    float pixelsPerUnit_;
    std::vector<std::pair<std::string, Image>> parts_;
    std::vector<BoneDef> bones_;
    std::vector<SlotDef> slots_;
    std::vector<AttachDef> attachments_;
    std::vector<Animation> animations_;
};

}  // namespace ms::art
