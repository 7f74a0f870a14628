#pragma once
// The live set of entities, their behaviours, routines and the named layer table. Destroys take effect
// at the end of the frame. The engine keeps one Scene and refills it when a scene is loaded; entities
// marked to survive loads stay in it.

#include <array>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Entity.h"
#include "platform/core/RoutineScheduler.h"

namespace ms {

class Engine;

class Scene {
public:
    /// A scene that is not live (the template store) never creates or enables its components.
    Scene(Engine& engine, bool live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    bool live() const { return live_; }

    /// A new empty entity (with only its transform), last among its siblings.
    Entity& CreateEntity(std::string name, Transform* parent = nullptr);
    /// A copy of `original` (a scene entity or a template) at a world position and rotation, as a root.
    /// References inside the copied tree point into the copy; others stay as they were.
    Entity& Instantiate(const Entity& original, Vec3 position, Vec3 eulerDegrees = {});
    /// A copy under `parent` (nullptr: a root) keeping the original's local position, rotation and scale.
    Entity& Instantiate(const Entity& original, Transform* parent);

    /// An entity by its path of names from the root ("Canvas/Score"); nullptr when there is none.
    Entity* Find(std::string_view path) const;
    Entity* FindWithTag(std::string_view tag) const;
    std::vector<Entity*> roots() const;
    /// Every entity, parents before their children, in sibling order.
    std::vector<Entity*> AllEntities() const;
    /// The same into `out` (cleared first), reusing its storage: for code that looks every frame.
    void AllEntities(std::vector<Entity*>& out) const;
    size_t entityCount() const { return entities_.size(); }
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        for (const auto& e : entities_)
            for (T* t : e->GetComponents<T>()) out.push_back(t);
        return out;
    }

    /// The layer with this name, or -1.
    int LayerNumber(std::string_view layerName) const;
    const std::string& LayerName(int layer) const;
    void SetLayerName(int layer, std::string layerName);

    void Destroy(Entity& entity);
    void Destroy(Component& component);

    /// Calls `f` and reports anything it throws (entity, component, callback and cause) to the log.
    template <class F>
    void Invoke(Component& component, const char* callback, F&& f) {
        try {
            f();
        } catch (...) {
            ReportError(component, callback, std::current_exception());
        }
    }
    /// Calls `f(behaviour)` for every behaviour of the entity that can run, through Invoke.
    template <class F>
    void SendToBehaviours(Entity& entity, const char* callback, F&& f) {
        if (!entity.IsActiveInHierarchy()) return;
        // Taken first, as callbacks may add components. Contacts call this thousands of times per step:
        // no heap for the usual few behaviours, and no dynamic_cast per component.
        constexpr size_t kInline = 8;
        Behaviour* inlineTargets[kInline];
        std::vector<Behaviour*> more;
        size_t count = 0;
        for (const auto& c : entity.components()) {
            if (!c->IsBehaviour()) continue;
            auto* b = static_cast<Behaviour*>(c.get());
            if (!b->CanRun()) continue;
            if (count < kInline)
                inlineTargets[count] = b;
            else
                more.push_back(b);
            ++count;
        }
        for (size_t i = 0; i < count; ++i) {
            Behaviour* b = i < kInline ? inlineTargets[i] : more[i - kInline];
            if (b->CanRun()) Invoke(*b, callback, [&] { f(*b); });
        }
    }
    void ReportError(Component& component, const char* callback, std::exception_ptr error);

    RoutineScheduler& routines() { return routines_; }

    // Driven by the engine, in frame order.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    /// Deletes what was destroyed this frame, with OnDisable and OnDestroy first.
    void ProcessDestroys();
    /// Destroys every entity (except those kept across loads when `keepSurvivors`) right away.
    void Clear(bool keepSurvivors);

    // Used by scene loading.
    void SetName(std::string name) { name_ = std::move(name); }
    /// Makes a freshly built tree live: creates and enables its components.
    void Activate(Entity& root);
    /// While suspended, new entities stay dormant so that scene data can fill in every field and
    /// reference before any component is created.
    void SuspendActivation() { ++activationSuspended_; }
    void ResumeActivation() { --activationSuspended_; }
    bool activationSuspended() const { return activationSuspended_ > 0; }
    /// Number of behaviours known to the dispatcher (for tests and benchmarks).
    size_t behaviourCount() const { return behaviours_.size(); }

private:
    friend class Entity;
    friend class Component;
    friend class Transform;
    void Register(Component& component);
    void GoLive(Component& component);
    void GoDormant(Component& component);
    void MarkDestroyed(Entity& entity);
    /// What one pass of destroys works through; the outermost pass keeps its lists between frames.
    struct DestroyLists {
        std::vector<Entity*> entities;
        std::vector<Component*> components;
        std::vector<Entity*> tops;
        std::vector<Entity*> doomed;
        std::vector<Transform*> stack;
    };
    void DestroyNow(DestroyLists& lists);
    std::vector<Transform*>& rootList() { return roots_; }

    Engine& engine_;
    bool live_;
    std::string name_;
    std::vector<std::unique_ptr<Entity>> entities_;
    std::vector<Transform*> roots_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<Entity*> entityDestroys_;
    std::vector<Component*> componentDestroys_;
    DestroyLists destroyLists_;
    bool destroying_ = false;
    std::array<std::string, 32> layerNames_;
    RoutineScheduler routines_;
    int activationSuspended_ = 0;
};

}  // namespace ms
