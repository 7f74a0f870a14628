#pragma once
// Component types by name, so scene data can create them ("Body2D", "Move") and the dump can name them.
// Each module registers its types once, when the engine is assembled.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"

namespace ms {

class TypeRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void Register(std::string name) {
        Add(std::move(name), typeid(T), [] { return std::make_unique<T>(); });
    }
    void Add(std::string name, std::type_index type, Factory factory);

    /// A new, unattached component of the named type; nullptr when the name is unknown.
    std::unique_ptr<Component> Create(std::string_view name) const;
    bool Has(std::string_view name) const { return byName_.find(name) != byName_.end(); }
    /// The registered name of a component's type, or "" when it was never registered.
    std::string_view NameOf(const Component& component) const;
    std::string_view NameOf(std::type_index type) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Factory, std::less<>> byName_;
    std::unordered_map<std::type_index, std::string> names_;
};

}  // namespace ms
