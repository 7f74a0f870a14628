#pragma once
// A component is a piece of an entity: a transform, a body, a renderer or a behaviour. The scene calls its
// lifecycle hooks: OnCreate once when its entity is first active, OnEnable/OnDisable whenever it becomes
// active-and-enabled or stops being so, OnDestroy once at the end of the frame in which it was destroyed.

#include <string_view>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace ms {

class Engine;
class Entity;
class FieldVisitor;
class Scene;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    Entity& entity() const { return *entity_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    /// The registered type name ("Body2D", "Move"); "" for types that were never registered.
    std::string_view TypeName() const;

    bool enabled() const { return enabled_; }
    /// Switches the component on or off; OnEnable/OnDisable follow when its entity is active.
    void SetEnabled(bool enabled);
    /// Enabled, created, and its entity active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// Requests destruction at the end of the frame.
    void Destroy();

    /// Lists every field under its scene-data name; the same function reads scene files, writes the
    /// dump, clones entities and feeds the inspector.
    virtual void Fields(FieldVisitor&) {}

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// True for behaviours; cheaper than a dynamic_cast on hot paths.
    bool IsBehaviour() const { return isBehaviour_; }

    /// Convenience for entity().GetComponent<T>().
    template <class T>
    T* GetComponent() const;
    /// Convenience for entity().Require<T>(): the component, or MissingReference when there is none.
    template <class T>
    T& Require() const;

protected:
    bool isBehaviour_ = false;

private:
    friend class Entity;
    friend class Scene;
    Entity* entity_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;  ///< OnEnable ran and OnDisable has not
};

}  // namespace ms
