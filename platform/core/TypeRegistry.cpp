/*
 * Add fills two maps together, one from name to factory and one from type to name, so creation and
 * naming each need a single lookup.
 */
#include "platform/core/TypeRegistry.h"

namespace ms {

void TypeRegistry::Add(std::string name, std::type_index type, Factory factory) {
    // Copies the name first, because the next line moves it away.
    names_[type] = name;
    byName_[std::move(name)] = std::move(factory);
}

std::unique_ptr<Component> TypeRegistry::Create(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second();
}

std::string_view TypeRegistry::NameOf(const Component& component) const { return NameOf(typeid(component)); }

std::string_view TypeRegistry::NameOf(std::type_index type) const {
    auto it = names_.find(type);
    // The view points into the map's own string.
    return it == names_.end() ? std::string_view{} : std::string_view(it->second);
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, factory] : byName_) out.push_back(name);
    return out;
}

}  // namespace ms
