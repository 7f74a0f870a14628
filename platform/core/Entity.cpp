/*
 * Keeps an entity's components and works out whether it is active. SetActive changes only the
 * entity's own flag; RefreshActiveInHierarchy combines that flag with the scene's state and the
 * parent's result, then passes the outcome down the tree. Attaching and creating are separate
 * steps: a component attached to an inactive entity is created when the entity first becomes
 * active.
 */
#include "platform/core/Entity.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Scene.h"

namespace ms {

Entity::Entity(Scene& scene, std::string entityName) : name(std::move(entityName)), scene_(&scene) {
    // The transform enters components_ directly, not through Attach, so no scene_->Register call
    // is made for it here; transform_ only borrows what components_ owns.
    auto t = std::make_unique<Transform>();
    t->entity_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

Entity::~Entity() = default;

void Entity::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "layers are numbers from 0 to 31");
    layer_ = std::clamp(layer, 0, 31);
}

void Entity::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

Component& Entity::Attach(std::unique_ptr<Component> component) {
    component->entity_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    scene_->Register(ref);
    return ref;
}

void Entity::ActivateAttached(Component& component) {
    if (!activeInHierarchy_) return;
    scene_->Invoke(component, "OnCreate", [&] {
        // Set before the callback, so that a refresh started from within OnCreate does not create
        // the component again.
        component.created_ = true;
        component.OnCreate();
    });
    // Both flags are read after OnCreate, which may have disabled the component or deactivated the
    // entity.
    if (component.enabled_ && activeInHierarchy_) scene_->GoLive(component);
}

void Entity::RefreshActiveInHierarchy() {
    Transform* parent = transform_->parent();
    bool now = activeSelf_ && scene_->live() && !scene_->activationSuspended() &&
               (parent ? parent->entity().activeInHierarchy_ : true);
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        // Copies: the callbacks may add components or children.
        std::vector<Component*> list;
        for (const auto& c : components_) list.push_back(c.get());
        for (Component* c : list) {
            if (now) {
                if (!c->created_)
                    ActivateAttached(*c);
                else if (c->enabled_ && activeInHierarchy_)
                    scene_->GoLive(*c);
            } else if (c->live_) {
                scene_->GoDormant(*c);
            }
        }
    }
    // Children read this entity's activeInHierarchy_, so they are refreshed only after it is
    // settled.
    std::vector<Transform*> kids = transform_->children();
    for (Transform* child : kids) child->entity().RefreshActiveInHierarchy();
}

void Entity::Destroy() { scene_->Destroy(*this); }

void Entity::KeepAcrossLoads() {
    // Only a root can move between scenes; a child takes its whole tree along, as players expect.
    transform_->root()->entity().keepAcrossLoads_ = true;
}

std::string Entity::Path() const {
    std::string path = name;
    for (Transform* p = transform_->parent(); p; p = p->parent()) path = p->entity().name + "/" + path;
    return path;
}

void Entity::ThrowMissingComponent(const std::type_info& type) const {
    throw MissingReference("\"" + Path() + "\" has no " + ShortTypeName(type));
}

}  // namespace ms
