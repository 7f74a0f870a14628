/*
 * Owns a scene's entities, keeps them in a tree of transforms and runs their components'
 * callbacks. Components go live through GoLive, which queues a behaviour's Start; RunStarts calls
 * the queued starts, and the three passes after it call the repeated callbacks on behaviours that
 * can run. Destroy only marks and queues; ProcessDestroys later calls the last callbacks, unlinks
 * the trees and deletes the objects. Between the two, a marked object still exists, but GoLive
 * refuses it and a second Destroy does nothing.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/core/SceneBuilder.h"

namespace ms {

Scene::Scene(Engine& engine, bool live) : engine_(engine), live_(live), routines_(engine.time()) {
    // The numbered layers every scene shares; scene data names the rest.
    layerNames_[0] = "Default";
    layerNames_[1] = "TransparentFX";
    layerNames_[2] = "Ignore Raycast";
    layerNames_[4] = "Water";
    layerNames_[5] = "UI";
}

Scene::~Scene() {
    // Destroying a coroutine runs the destructors of its locals, so this comes first, while the
    // entities they may refer to still exist.
    routines_.StopEverything();
    // No callbacks here: the engine clears the scene (with callbacks) before it goes away.
    for (auto& e : entities_) e->activeInHierarchy_ = false;
}

// entities_ holds unique_ptrs, so the returned reference stays good when the list grows. The
// entity is linked to its parent, or to roots_ when parent is null, before its active state is
// refreshed.
Entity& Scene::CreateEntity(std::string name, Transform* parent) {
    auto owned = std::make_unique<Entity>(*this, std::move(name));
    Entity& e = *owned;
    entities_.push_back(std::move(owned));
    e.transform().parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&e.transform());
    e.RefreshActiveInHierarchy();
    return e;
}

Entity& Scene::Instantiate(const Entity& original, Vec3 position, Vec3 eulerDegrees) {
    Entity& copy = CloneEntity(*this, original, nullptr);
    // The pose is set before Activate, so that callbacks it sets off find the copy in place. The
    // copy has no parent, so its local pose is also its world pose.
    copy.transform().SetLocalPosition(position);
    copy.transform().SetLocalEulerAngles(eulerDegrees);
    Activate(copy);
    return copy;
}

Entity& Scene::Instantiate(const Entity& original, Transform* parent) {
    Entity& copy = CloneEntity(*this, original, parent);
    Activate(copy);
    return copy;
}

// Roots may share a name, so a root that lacks the rest of the path does not end the search: for
// "Arm/Hand" with two roots called Arm, the second is tried when the first has no Hand.
Entity* Scene::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Transform* root : roots_) {
        if (root->entity().name != first) continue;
        if (slash == std::string_view::npos) return &root->entity();
        if (Transform* t = root->Find(path.substr(slash + 1))) return &t->entity();
    }
    return nullptr;
}

Entity* Scene::FindWithTag(std::string_view tag) const {
    for (Entity* e : AllEntities())
        if (e->tag == tag && e->IsActiveInHierarchy()) return e;
    return nullptr;
}

std::vector<Entity*> Scene::roots() const {
    std::vector<Entity*> out;
    for (Transform* t : roots_) out.push_back(&t->entity());
    return out;
}

namespace {
void CollectPreorder(const std::vector<Transform*>& level, std::vector<Entity*>& out) {
    for (Transform* t : level) {
        out.push_back(&t->entity());
        CollectPreorder(t->children(), out);
    }
}
}  // namespace

void Scene::AllEntities(std::vector<Entity*>& out) const {
    out.clear();
    CollectPreorder(roots_, out);
}

std::vector<Entity*> Scene::AllEntities() const {
    std::vector<Entity*> out;
    out.reserve(entities_.size());
    // Pushed in reverse, since the stack gives back the last one first: roots A and B go in as B,
    // A and A comes out first. The order is thus the same as CollectPreorder's, parent before
    // children.
    std::vector<Transform*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        out.push_back(&t->entity());
        stack.insert(stack.end(), t->children_.rbegin(), t->children_.rend());
    }
    return out;
}

// Unnamed layers are skipped, so an empty name gives -1 instead of the first unnamed layer.
int Scene::LayerNumber(std::string_view layerName) const {
    for (int i = 0; i < 32; ++i)
        if (!layerNames_[static_cast<size_t>(i)].empty() && layerNames_[static_cast<size_t>(i)] == layerName) return i;
    return -1;
}

const std::string& Scene::LayerName(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < 32 ? layerNames_[static_cast<size_t>(layer)] : none;
}

void Scene::SetLayerName(int layer, std::string layerName) {
    if (layer >= 0 && layer < 32) layerNames_[static_cast<size_t>(layer)] = std::move(layerName);
}

// Marks the whole tree at once but queues only its top, since DestroyNow collects the descendants.
// The flag is checked first, so a second request, or one for a child of a marked tree, adds
// nothing.
void Scene::Destroy(Entity& entity) {
    if (entity.destroyRequested_) return;
    MarkDestroyed(entity);
    entityDestroys_.push_back(&entity);
}

void Scene::MarkDestroyed(Entity& entity) {
    entity.destroyRequested_ = true;
    for (const auto& c : entity.components()) c->destroyRequested_ = true;
    for (Transform* child : entity.transform().children()) MarkDestroyed(child->entity());
}

void Scene::Destroy(Component& component) {
    if (component.destroyRequested_) return;
    assert(dynamic_cast<Transform*>(&component) == nullptr && "a transform goes with its entity: destroy the entity");
    if (dynamic_cast<Transform*>(&component)) return;
    component.destroyRequested_ = true;
    componentDestroys_.push_back(&component);
}

void Scene::ReportError(Component& component, const char* callback, std::exception_ptr error) {
    std::string cause;
    // Rethrown to learn its type. MissingReference is caught before std::exception, which it
    // derives from; the other way round its handler would never be reached.
    try {
        std::rethrow_exception(error);
    } catch (const MissingReference& e) {
        cause = std::string("MissingReference: ") + e.what();
    } catch (const std::exception& e) {
        cause = ShortTypeName(typeid(e)) + ": " + e.what();
    } catch (...) {
        cause = "an unknown exception";
    }
    std::string type(component.TypeName());
    if (type.empty()) type = ShortTypeName(typeid(component));
    engine_.log().Write("Error in " + type + "." + callback + " on \"" + component.entity().Path() + "\": " + cause);
}

void Scene::Register(Component& component) {
    if (auto* b = dynamic_cast<Behaviour*>(&component)) behaviours_.push_back(b);
}

void Scene::GoLive(Component& component) {
    if (component.live_ || component.destroyRequested_) return;
    // Set before OnEnable runs, so that a nested GoLive returns early and a GoDormant from inside
    // the callback takes effect.
    component.live_ = true;
    Invoke(component, "OnEnable", [&] { component.OnEnable(); });
    // At most one start is queued at a time, and none once the behaviour has started, so turning
    // it off and on again does not repeat Start.
    if (auto* b = dynamic_cast<Behaviour*>(&component); b && !b->started_ && !b->startQueued_) {
        b->startQueued_ = true;
        pendingStarts_.push_back(b);
    }
}

void Scene::GoDormant(Component& component) {
    if (!component.live_) return;
    component.live_ = false;
    Invoke(component, "OnDisable", [&] { component.OnDisable(); });
}

void Scene::Activate(Entity& root) { root.RefreshActiveInHierarchy(); }

void Scene::RunStarts() {
    // Starts queued by Start callbacks (spawns) run in this same pass, so they too precede any step.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* b = pendingStarts_[i].Get();
        if (!b) continue;
        // Cleared even when the start is skipped: a behaviour turned off before its start is then
        // queued again by its next GoLive.
        b->startQueued_ = false;
        if (b->started_ || !b->IsActiveAndEnabled()) continue;
        b->started_ = true;
        Invoke(*b, "Start", [b] { b->Start(); });
    }
    pendingStarts_.clear();
}

void Scene::RunFixedUpdate() {
    // The count is taken up front, so behaviours registered during the pass wait for the next one,
    // and indexing still works when the list reallocates. ProcessDestroys must not run inside the
    // pass, as it can shorten the list. RunUpdate and RunLateUpdate follow the same rules.
    for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->CanRun()) Invoke(*b, "FixedUpdate", [b] { b->FixedUpdate(); });
    }
}

void Scene::RunUpdate() {
    for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->CanRun()) Invoke(*b, "Update", [b] { b->Update(); });
    }
}

void Scene::RunLateUpdate() {
    for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->CanRun()) Invoke(*b, "LateUpdate", [b] { b->LateUpdate(); });
    }
}

void Scene::ProcessDestroys() {
    // OnDestroy callbacks may destroy more; keep going until nothing is left.
    // The lists trade places with kept ones, so that the requests of the next frame find room already.
    DestroyLists own;
    const bool outer = !destroying_;
    DestroyLists& lists = outer ? destroyLists_ : own;
    std::vector<Entity*>& entities = lists.entities;
    std::vector<Component*>& components = lists.components;
    destroying_ = true;
    while (!entityDestroys_.empty() || !componentDestroys_.empty()) {
        // The lists may still hold the round before; swapped in uncleared, those pointers would
        // come back as new requests.
        entities.clear();
        components.clear();
        entities.swap(entityDestroys_);
        components.swap(componentDestroys_);
        DestroyNow(lists);
    }
    entities.clear();
    components.clear();
    if (outer) destroying_ = false;
}

void Scene::DestroyNow(DestroyLists& lists) {
    std::vector<Entity*>& entities = lists.entities;
    std::vector<Component*>& components = lists.components;
    // Components of entities that are going anyway need no separate pass.
    std::erase_if(components, [](Component* c) { return c->entity().destroyRequested_; });
    // Only the top of each destroyed tree is unlinked; its descendants go with it.
    std::vector<Entity*>& tops = lists.tops;
    tops.clear();
    for (Entity* e : entities) {
        // With a parent P and its child C both requested, C is skipped here because P is marked,
        // and is reached through P instead.
        Transform* p = e->transform().parent();
        if (!p || !p->entity().destroyRequested_) tops.push_back(e);
    }

    auto finish = [this](Component& c) {
        if (c.live_) GoDormant(c);
        if (c.created_) Invoke(c, "OnDestroy", [&] { c.OnDestroy(); });
    };
    for (Component* c : components) finish(*c);
    std::vector<Entity*>& doomed = lists.doomed;
    doomed.clear();
    std::vector<Transform*>& stack = lists.stack;
    for (Entity* top : tops) {
        stack.assign(1, &top->transform());
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            doomed.push_back(&t->entity());
            stack.insert(stack.end(), t->children_.begin(), t->children_.end());
        }
    }
    for (Entity* e : doomed)
        for (const auto& c : e->components()) finish(*c);

    // Unlinked one by one when few go (every frame, no allocation), list by list in one pass each when many
    // do: erasing thousands of siblings one at a time (the roots of a big scene when it is cleared) was
    // quadratic.
    constexpr size_t kFewTops = 32;
    if (tops.size() <= kFewTops) {
        for (Entity* top : tops) std::erase(top->transform().SiblingList(), &top->transform());
    } else {
        std::unordered_set<const Transform*> unlinked;
        std::unordered_set<std::vector<Transform*>*> siblingLists;
        for (Entity* top : tops) {
            unlinked.insert(&top->transform());
            siblingLists.insert(&top->transform().SiblingList());
        }
        for (std::vector<Transform*>* list : siblingLists)
            std::erase_if(*list, [&](const Transform* t) { return unlinked.contains(t); });
    }
    for (Entity* top : tops) top->transform().parent_ = nullptr;
    // behaviours_ does not own its entries, so it is purged by reading their flags while they
    // still exist, before the owning lists below delete them.
    std::erase_if(behaviours_, [](Behaviour* b) { return b->destroyRequested_; });
    for (Component* c : components) {
        auto& list = c->entity_->components_;
        std::erase_if(list, [c](const std::unique_ptr<Component>& owned) { return owned.get() == c; });
    }
    std::erase_if(entities_, [](const std::unique_ptr<Entity>& e) { return e->destroyRequested_; });
}

void Scene::Clear(bool keepSurvivors) {
    ProcessDestroys();
    // Only the root's own flag counts: a child with keepAcrossLoads_ set still goes when its root
    // does not have it.
    for (Transform* root : std::vector<Transform*>(roots_))
        if (!keepSurvivors || !root->entity().keepAcrossLoads_) Destroy(root->entity());
    ProcessDestroys();
    // A survivor made in the frame of the load has not started yet: it starts in the next scene.
    std::erase_if(pendingStarts_, [](const Ref<Behaviour>& b) { return !b; });
}

}  // namespace ms
