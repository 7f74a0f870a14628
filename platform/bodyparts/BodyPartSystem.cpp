/*
 * Keeps weak pointers to kit objects in one list per update group and drives them each frame.
 * CreateObject adds to a list, Animate walks the lists and EndFrame prunes them, so a list can
 * grow during a walk but isn't shortened by it. Exceptions are caught per object and go to
 * ReportError, so one failing object doesn't stop the others.
 */
#include "platform/bodyparts/BodyPartSystem.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace ms {

std::shared_ptr<const UnitLibrary> BodyPartSystem::library() {
    // A failed load leaves the pointer null, so the next call asks the asset cache again.
    if (!library_) library_ = engine().assets().Get<UnitLibrary>(dataPath_);
    if (!library_) throw MissingAnimation("the body-part kit's data \"" + dataPath_ + "\" could not be loaded");
    return library_;
}

void BodyPartSystem::SetDataPath(std::string path) {
    dataPath_ = std::move(path);
    // Objects built earlier keep the library they already share; only later library() calls see
    // the new path.
    library_ = nullptr;
}

std::shared_ptr<KitObject> BodyPartSystem::CreateObject(UpdateGroup group, Component* owner) {
    auto object = std::make_shared<KitObject>(group, Ref<Component>(owner));
    groups_[static_cast<size_t>(group)].push_back(object);
    return object;
}

size_t BodyPartSystem::objectCount() const {
    size_t n = 0;
    for (const auto& group : groups_)
        for (const auto& weak : group)
            if (auto o = weak.lock(); o && !o->IsDestroyed()) ++n;
    return n;
}

void BodyPartSystem::SetGroupTimeScale(UpdateGroup group, float scale) {
    // A negative, infinite or NaN scale falls back to 1, not to 0.
    timeScales_[static_cast<size_t>(group)] = std::isfinite(scale) && scale >= 0.0f ? scale : 1.0f;
}

void BodyPartSystem::ReportError(const KitObject& object, std::exception_ptr error) {
    if (Component* owner = object.owner().Get()) {
        owner->scene().ReportError(*owner, "BodyParts", error);
        return;
    }
    // An exception_ptr can't be read directly, so it is rethrown here to get at its message. It
    // must not be null.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        engine().log().Write(std::string("BodyParts: a kit object's update failed: ") + e.what());
    } catch (...) {
        engine().log().Write("BodyParts: a kit object's update failed");
    }
}

void BodyPartSystem::Animate(float dt) {
    for (int g = 0; g < kUpdateGroupCount; ++g) {
        auto& group = groups_[g];
        float step = dt * timeScales_[g];
        // Objects created by a callback during this walk are appended and wait for the next frame.
        const size_t count = group.size();
        // Walks by index because a callback's CreateObject may reallocate the vector. The locked
        // pointer keeps the object alive through its own update.
        for (size_t i = 0; i < count; ++i) {
            std::shared_ptr<KitObject> o = group[i].lock();
            if (!o || !o->IsEnabled()) continue;
            try {
                o->Update(step);
            } catch (...) {
                ReportError(*o, std::current_exception());
            }
        }
        // A second walk, so each LateUpdate runs after the whole group's Update calls. An object
        // disabled in between is skipped.
        for (size_t i = 0; i < count; ++i) {
            std::shared_ptr<KitObject> o = group[i].lock();
            if (!o || !o->IsEnabled()) continue;
            try {
                o->LateUpdate(step);
            } catch (...) {
                ReportError(*o, std::current_exception());
            }
        }
    }
}

void BodyPartSystem::EndFrame() {
    for (auto& group : groups_)
        std::erase_if(group, [](const std::weak_ptr<KitObject>& weak) {
            auto o = weak.lock();
            return !o || o->IsDestroyed();
        });
}

}  // namespace ms
