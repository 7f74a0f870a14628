/*
 * Turns an entity or component into a path string and finds the object again from such a string.
 * ReferencePathOf picks the prefix by where the entity lives, then adds '#', the component type
 * and, past the first of its type, an index. ResolveReferencePath splits at the '#', finds the
 * entity by its prefix and then the component on it. The two must stay in step: a change to the
 * form one writes needs the same change in what the other reads.
 */
#include "platform/core/ReferencePath.h"

#include <charconv>

#include "platform/core/Engine.h"

namespace ms {

std::string ReferencePathOf(const Object& object, const Entity* relativeRoot, const TypeRegistry& types) {
    const Entity* entity = dynamic_cast<const Entity*>(&object);
    const Component* component = nullptr;
    if (!entity) {
        component = dynamic_cast<const Component*>(&object);
        if (!component) return {};
        entity = &component->entity();
    }
    std::string path;
    const bool inTemplateStore = &entity->scene() == &entity->scene().engine().templates();
    if (relativeRoot && entity->transform().IsChildOf(relativeRoot->transform())) {
        std::string rel;
        // Built from the entity upwards, so each name goes in front: for Probe in Arm under the
        // root, rel grows from "/Probe" to "/Arm/Probe" and the path is "./Arm/Probe". For the
        // root itself the loop adds nothing, which leaves ".".
        for (const Entity* e = entity; e != relativeRoot; e = &e->transform().parent()->entity())
            rel = "/" + e->name + rel;
        path = "." + rel;
    } else if (inTemplateStore) {
        path = "template:" + entity->Path();  // a template (or a part of one) copied by reference
    } else {
        path = entity->Path();
    }
    if (component) {
        std::string type =
            dynamic_cast<const Transform*>(component) ? "Transform" : std::string(types.NameOf(*component));
        int index = 0;
        // Counts the earlier components of exactly the same type, so the first gets no suffix and
        // the second gets "[1]".
        for (const auto& c : entity->components()) {
            if (c.get() == component) break;
            if (typeid(*c) == typeid(*component)) ++index;
        }
        path += '#';
        path += type;
        if (index > 0) {
            path += '[';
            path += std::to_string(index);
            path += ']';
        }
    }
    return path;
}

Object* ResolveReferencePath(Scene& scene, Entity* relativeRoot, const RefSlot& slot, const std::string& fullPath,
                             std::string* problem) {
    std::string path = fullPath;
    std::string componentPart;
    if (auto hash = path.find('#'); hash != std::string::npos) {
        componentPart = path.substr(hash + 1);
        path.resize(hash);
    }
    Entity* entity = nullptr;
    if (path == "." || path.starts_with("./")) {
        if (relativeRoot) {
            entity = relativeRoot;
            // "." and "./" both name the root itself; longer paths are looked up below it.
            if (path.size() > 2) {
                Transform* t = entity->transform().Find(path.substr(2));
                entity = t ? &t->entity() : nullptr;
            }
        }
    } else if (path.starts_with("template:")) {
        // "template:Enemy" or a part of one, "template:Enemy/GroundProbe".
        std::string rest = path.substr(9);
        auto slash = rest.find('/');
        entity = scene.engine().Template(rest.substr(0, slash));
        if (entity && slash != std::string::npos) {
            Transform* t = entity->transform().Find(rest.substr(slash + 1));
            entity = t ? &t->entity() : nullptr;
        }
    } else {
        entity = scene.Find(path);
    }
    if (!entity) {
        if (problem) *problem = "no entity at \"" + fullPath + "\"";
        return nullptr;
    }
    if (componentPart.empty()) return slot.pick(*entity);
    int index = 0;
    if (auto bracket = componentPart.find('['); bracket != std::string::npos) {
        // "Type[N]": N counts components of that type, so anything past a 32-bit number names none.
        const char* first = componentPart.data() + bracket + 1;
        const char* last = componentPart.data() + componentPart.size();
        auto [end, ec] = std::from_chars(first, last, index);
        // The digits must run right up to a ']' that ends the string, so "Gun[1]x" and "Gun[1" are
        // refused.
        if (ec != std::errc{} || index < 0 || end + 1 != last || *end != ']') {
            if (problem)
                *problem = "\"" + fullPath + "\": the component index must be a whole number from 0 to 2147483647";
            return nullptr;
        }
        componentPart.resize(bracket);
    }
    if (componentPart == "Transform") return &entity->transform();
    const TypeRegistry& types = scene.engine().types();
    // The index drops only on a name match: for "Gun[1]" the first Gun takes it from 1 to 0 and
    // the second is returned.
    for (const auto& c : entity->components())
        if (types.NameOf(*c) == componentPart && index-- == 0) return c.get();
    if (problem) *problem = "\"" + fullPath + "\": the entity has no such component";
    return nullptr;
}

}  // namespace ms
