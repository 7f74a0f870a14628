/*
 * Keeps, per action name, a list of type test and call pairs. Has and Invoke both go through Find,
 * so they agree on which entry serves a target.
 */
#include "platform/ui/ActionRegistry.h"

namespace ms {

void ActionRegistry::Add(std::string name, std::function<bool(const Component&)> matches,
                         std::function<void(Component&)> call) {
    entries_[std::move(name)].push_back({std::move(matches), std::move(call)});
}

const ActionRegistry::Entry* ActionRegistry::Find(const Component& target, std::string_view name) const {
    // The map's transparent std::less<> lets a string_view be looked up without building a
    // std::string.
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    // The last registration wins, so a derived type can register its own version of a base's action.
    for (auto e = it->second.rbegin(); e != it->second.rend(); ++e)
        if (e->matches(target)) return &*e;
    return nullptr;
}

bool ActionRegistry::Has(const Component& target, std::string_view name) const { return Find(target, name) != nullptr; }

bool ActionRegistry::Invoke(Component& target, std::string_view name) const {
    const Entry* e = Find(target, name);
    if (!e) return false;
    e->call(target);
    return true;
}

std::vector<std::string> ActionRegistry::NamesFor(const Component& target) const {
    std::vector<std::string> out;
    for (const auto& [name, list] : entries_)
        for (const Entry& e : list)
            if (e.matches(target)) {
                out.push_back(name);
                // One match is enough: a name registered for both a base and its derived type is
                // listed once.
                break;
            }
    return out;
}

}  // namespace ms
