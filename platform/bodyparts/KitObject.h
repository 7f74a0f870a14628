#pragma once
// An object of the body-part kit: one character (or effect) with its typed parts (skeleton, animation,
// transform link, body ...), related objects that live as long as it (weapons, walkers), one active logic
// that the kit updates every frame, and a world-position provider. The kit's subsystem updates enabled
// objects group by group in the skeletons' slot of the frame: every object's active logic, then every
// part's late update. A disabled object is not updated at all; a destroyed one never again. Create objects
// through BodyPartSystem::CreateObject; whoever holds the returned pointer keeps the object's parts alive.

#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ms {

/// Updated in this order every frame; each group has its own time scale in the subsystem.
enum class UpdateGroup : int { Main = 0, Unit = 1, Effect = 2 };
inline constexpr int kUpdateGroupCount = 3;

class KitObject;

/// A part of a kit object with work to do: Update when it is the object's active logic, LateUpdate always.
class KitLogic {
public:
    virtual ~KitLogic() = default;
    virtual void Update(KitObject& /*object*/, float /*dt*/) {}
    virtual void LateUpdate(KitObject& /*object*/, float /*dt*/) {}
};

class KitObject {
public:
    /// `owner` (may be empty) is the component whose error report names what the object's updates throw.
    KitObject(UpdateGroup group, Ref<Component> owner) : group_(group), owner_(std::move(owner)) {}
    KitObject(const KitObject&) = delete;
    KitObject& operator=(const KitObject&) = delete;

    UpdateGroup group() const { return group_; }
    const Ref<Component>& owner() const { return owner_; }

    /// Attaches a part under its type (a second of the same type replaces the first) and returns it.
    template <class T>
    T& Attach(std::shared_ptr<T> part) {
        T& ref = *part;
        if constexpr (std::is_base_of_v<KitLogic, T>) logics_.push_back(part.get());
        for (auto& [type, held] : parts_)
            if (type == typeid(T)) {
                if constexpr (std::is_base_of_v<KitLogic, T>)
                    std::erase(logics_, static_cast<KitLogic*>(static_cast<T*>(held.get())));
                held = std::move(part);
                return ref;
            }
        parts_.emplace_back(typeid(T), std::move(part));
        return ref;
    }
    /// The part of that exact type, or nullptr.
    template <class T>
    T* Get() const {
        for (const auto& [type, held] : parts_)
            if (type == typeid(T)) return static_cast<T*>(held.get());
        return nullptr;
    }
    /// The part of that type; throws MissingReference when the object has none.
    template <class T>
    T& Require() const {
        if (T* t = Get<T>()) return *t;
        throw MissingReference("the kit object has no " + ShortTypeName(typeid(T)));
    }

    /// Keeps `object` alive as long as this object (a weapon, a walker); with its LateUpdate when it is a
    /// KitLogic.
    void AddRelatedObject(std::shared_ptr<void> object, KitLogic* logic = nullptr) {
        related_.push_back(std::move(object));
        if (logic) logics_.push_back(logic);
    }
    size_t relatedObjectCount() const { return related_.size(); }

    /// The logic whose Update the kit calls every frame (the skeleton updater of a unit).
    void SetActiveLogic(std::shared_ptr<KitLogic> logic) { activeLogic_ = std::move(logic); }
    KitLogic* activeLogic() const { return activeLogic_.get(); }

    /// Where the object is in the world, as its provider says ((0, 0, 0) without one).
    void SetPositionProvider(std::function<Vec3()> provider) { positionProvider_ = std::move(provider); }
    Vec3 GetPosition() const { return positionProvider_ ? positionProvider_() : Vec3{}; }

    bool IsEnabled() const { return enabled_ && !destroyed_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    /// The kit stops updating the object for good. Its parts stay readable while someone holds it.
    void Destroy() { destroyed_ = true; }
    bool IsDestroyed() const { return destroyed_; }

    /// One kit update: the active logic, then (LateUpdate) every part's late update. Called by the subsystem.
    void Update(float dt) {
        if (activeLogic_ && IsEnabled()) activeLogic_->Update(*this, dt);
    }
    void LateUpdate(float dt) {
        for (size_t i = 0; i < logics_.size() && IsEnabled(); ++i) logics_[i]->LateUpdate(*this, dt);
    }

private:
    UpdateGroup group_;
    Ref<Component> owner_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> parts_;
    std::vector<std::shared_ptr<void>> related_;
    std::vector<KitLogic*> logics_;
    std::shared_ptr<KitLogic> activeLogic_;
    std::function<Vec3()> positionProvider_;
    bool enabled_ = true;
    bool destroyed_ = false;
};

}  // namespace ms
