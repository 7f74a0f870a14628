#pragma once
// Something a UI element does (a click, a press, a release) and who hears it: the bindings from scene
// data (a behaviour and the name of one of its registered actions) and listeners added by code, each on
// behalf of an owner it ends with. Bindings run first, in their order, then listeners in the order they
// were added.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace ms {

class Behaviour;
class Component;
class FieldVisitor;

struct ActionBinding {
    Ref<Behaviour> target;
    std::string action;

    void Fields(FieldVisitor& v);
};

class UiAction {
public:
    /// `name` is the field the action is seen under ("onClick"), the callback named in listeners' reports.
    explicit UiAction(const char* name) : listeners_(name) {}

    std::vector<ActionBinding> bindings;

    /// Calls `listener` on every Invoke until `owner` is destroyed or the listener is removed; what it
    /// throws is reported in the owner's name.
    EventToken AddListener(Component& owner, std::function<void()> listener);
    void RemoveListener(EventToken token);
    size_t listenerCount() const { return listeners_.HandlerCount(); }

    /// Runs every binding and listener. Each binding runs through the scene's dispatcher, so a missing
    /// target or a fault in one is reported (naming `sender` and `field`) and the others still run.
    void Invoke(Component& sender, std::string_view field);
    /// Reports, once per binding, bindings whose target has no action of that name.
    void Check(Component& sender, std::string_view field) const;

private:
    Event<NoArgs> listeners_;
};

}  // namespace ms
