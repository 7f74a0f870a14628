#pragma once
// An entity of a scene: a name, a tag, a layer, an active flag, a transform and its components. Entities
// belong to their scene; create them through Scene and destroy them with Destroy (end of frame).

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace ms {

class Scene;

class Entity final : public Object {
public:
    Entity(Scene& scene, std::string name);
    ~Entity() override;

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return layer_; }
    /// Layers are numbers from 0 to 31; values outside are clamped with an assert in debug builds.
    void SetLayer(int layer);
    bool CompareTag(std::string_view t) const { return tag == t; }

    Scene& scene() const { return *scene_; }
    Transform& transform() const { return *transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    /// Shows or hides the entity with its children; components follow with OnEnable/OnDisable.
    void SetActive(bool active);

    /// Adds a component; when the entity is active it is created (and enabled) at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        ActivateAttached(ref);
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// The component of type T, for a behaviour that cannot do without it: when there is none it throws
    /// MissingReference (naming the entity and the type), which the dispatcher reports.
    template <class T>
    T& Require() const {
        if (T* t = GetComponent<T>()) return *t;
        ThrowMissingComponent(typeid(T));
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Depth-first search of this entity and its descendants (inactive ones included).
    template <class T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (T* t = child->entity().GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Entity* e = this; e; e = e->transform().parent() ? &e->transform().parent()->entity() : nullptr)
            if (T* t = e->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Requests destruction of the entity and its children at the end of the frame.
    void Destroy();
    /// Marks a root entity to move over to the next scene when a scene is loaded.
    void KeepAcrossLoads();
    bool keptAcrossLoads() const { return keepAcrossLoads_; }

    /// Path of names from the scene's root ("Marine/ArmRight").
    std::string Path() const;

    /// Adds a constructed component without creating it; scene loading creates components once all
    /// fields and references are in place.
    Component& Attach(std::unique_ptr<Component> component);

private:
    friend class Scene;
    friend class Transform;
    void ActivateAttached(Component& component);
    void RefreshActiveInHierarchy();
    [[noreturn]] void ThrowMissingComponent(const std::type_info& type) const;

    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  ///< set by the scene when the entity is live
    bool keepAcrossLoads_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return entity_->GetComponent<T>();
}

template <class T>
T& Component::Require() const {
    return entity_->Require<T>();
}

}  // namespace ms
