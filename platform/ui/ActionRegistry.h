#pragma once
// Named actions of component types: member functions without arguments that scene data can bind UI
// events to ({"onClick": [{"target": "Marine#Move", "action": "Jump"}]}). A type registers its actions
// once, when the engine is assembled; an action registered for a base type serves every type derived
// from it.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"

namespace ms {

class ActionRegistry {
public:
    template <class T>
    requires std::is_base_of_v<Component, T>
    void Register(std::string name, void (T::*method)()) {
        Add(
            std::move(name), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
            [method](Component& c) { (dynamic_cast<T&>(c).*method)(); });
    }

    /// Whether `target` has an action of that name.
    bool Has(const Component& target, std::string_view name) const;
    /// Runs the action on `target`; false (nothing run) when it has none of that name.
    bool Invoke(Component& target, std::string_view name) const;
    /// The names of the actions that `target` offers, sorted.
    std::vector<std::string> NamesFor(const Component& target) const;

private:
    struct Entry {
        std::function<bool(const Component&)> matches;
        std::function<void(Component&)> call;
    };
    void Add(std::string name, std::function<bool(const Component&)> matches, std::function<void(Component&)> call);
    const Entry* Find(const Component& target, std::string_view name) const;

    std::map<std::string, std::vector<Entry>, std::less<>> entries_;
};

}  // namespace ms
