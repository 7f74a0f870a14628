#pragma once
// The body-part kit's engine module. It holds the kit's animation data (loaded once, on first use, from
// `dataPath` through the asset cache) and updates every kit object in the Animate step of the frame (the
// skeletons' slot: after Update and the routines, before LateUpdate), group by group, so animation
// callbacks run there. Objects destroyed, or no longer held by anyone, are dropped at the end of the frame.

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/bodyparts/KitObject.h"
#include "platform/bodyparts/UnitLibrary.h"
#include "platform/core/Subsystem.h"

namespace ms {

class BodyPartSystem final : public Subsystem {
public:
    static constexpr const char* kDefaultDataPath = "bodyparts/units.json";

    using Subsystem::Subsystem;

    /// The kit's data; throws MissingAnimation when it cannot be loaded (the loader has logged why).
    std::shared_ptr<const UnitLibrary> library();
    /// Where the data lives under assets/; changing it takes effect at the next library() call.
    void SetDataPath(std::string path);
    const std::string& dataPath() const { return dataPath_; }

    /// A new enabled object of `group`; `owner` (may be null) names it in error reports.
    std::shared_ptr<KitObject> CreateObject(UpdateGroup group, Component* owner = nullptr);
    /// Objects the kit still updates (enabled or not, not destroyed, still held).
    size_t objectCount() const;

    /// Multiplies the time step of a group (0 freezes it).
    void SetGroupTimeScale(UpdateGroup group, float scale);
    float groupTimeScale(UpdateGroup group) const { return timeScales_[static_cast<size_t>(group)]; }

    /// Reports what an object's update threw, for its owner when it has one.
    void ReportError(const KitObject& object, std::exception_ptr error);

    void Animate(float dt) override;
    void EndFrame() override;

private:
    std::string dataPath_ = kDefaultDataPath;
    std::shared_ptr<const UnitLibrary> library_;
    std::vector<std::weak_ptr<KitObject>> groups_[kUpdateGroupCount];
    float timeScales_[kUpdateGroupCount] = {1.0f, 1.0f, 1.0f};
};

}  // namespace ms
