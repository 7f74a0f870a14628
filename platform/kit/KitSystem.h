#pragma once
// The utility kit's part of the frame, and what in the kit outlives a single behaviour: timed updaters,
// camera shakes and the world pointer. At the start of a frame (after the UI's pointer events) the world
// pointer sends its events; after the Update callbacks and routines the timed updaters run and the shakes
// set the cameras' view offsets. All of it ends with the scene. The scene's settings may give
// "kitEffectScale", the world size of the kit's effects (1 suits the sandbox scenes).

#include <map>
#include <typeindex>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Subsystem.h"
#include "platform/kit/CameraShake.h"
#include "platform/kit/TimedUpdater.h"
#include "platform/kit/WorldPointer.h"

namespace ms::kit {

class KitSystem final : public Subsystem {
public:
    explicit KitSystem(Engine& engine);

    /// The kit of an engine; throws MissingReference when the kit module was not installed.
    static KitSystem& Of(Engine& engine);

    TimedUpdater& timers() { return timers_; }
    CameraShake& shakes() { return shakes_; }
    WorldPointer& worldPointer() { return worldPointer_; }
    /// Click handlers register here (for the world pointer) through their SubsystemLink.
    void Add(ClickHandler& handler) { worldPointer_.Add(handler); }
    void Remove(ClickHandler& handler) { worldPointer_.Remove(handler); }
    /// World units per unit of the kit's effect sizes in the current scene.
    float effectScale() const { return effectScale_; }
    void SetEffectScale(float scale);

    /// The scene-wide instance of a kit component (a spawner, the warning tooltip) as remembered for the
    /// current scene, or nullptr; see SceneInstance.
    template <class T>
    T* FindInstance() const {
        auto it = instances_.find(typeid(T));
        return it == instances_.end() ? nullptr : dynamic_cast<T*>(it->second.Get());
    }
    template <class T>
    void SetInstance(T& instance) {
        instances_[typeid(T)] = Ref<Component>(static_cast<Component&>(instance));
    }

    void BeginFrame() override;
    void Animate(float dt) override;
    void SceneSettings(FieldVisitor& v) override;
    void OnSceneUnloading() override;

private:
    TimedUpdater timers_;
    CameraShake shakes_;
    WorldPointer worldPointer_;
    float effectScale_ = 1.0f;
    std::map<std::type_index, Ref<Component>> instances_;
};

/// The scene's instance of T: the one remembered, else the first live one in the scene, else the one
/// `create` makes (a new entity with a T and what it needs).
template <class T, class Create>
T& SceneInstance(Engine& engine, Create&& create) {
    KitSystem& kit = KitSystem::Of(engine);
    if (T* found = kit.FindInstance<T>(); found && found->IsActiveAndEnabled()) return *found;
    for (T* t : engine.scene().template FindAll<T>())
        if (t->IsActiveAndEnabled()) {
            kit.SetInstance(*t);
            return *t;
        }
    T& made = create();
    kit.SetInstance(made);
    return made;
}

}  // namespace ms::kit
