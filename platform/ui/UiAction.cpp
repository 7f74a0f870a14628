/*
 * Carries one UI event to its hearers. Scene bindings are looked up by action name in the
 * UiSystem's registry and run through the scene's dispatcher, then the code listeners are raised
 * through the event they subscribed to. Check walks the same bindings against the same registry
 * but calls nothing, so wrong names can be found before a click.
 */
#include "platform/ui/UiAction.h"

#include <stdexcept>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/UiSystem.h"

namespace ms {

void ActionBinding::Fields(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("action", action);
}

EventToken UiAction::AddListener(Component& owner, std::function<void()> listener) {
    return listeners_.Subscribe(owner, [listener = std::move(listener)](Object*, const NoArgs&) { listener(); });
}

void UiAction::RemoveListener(EventToken token) { listeners_.Unsubscribe(token); }

void UiAction::Invoke(Component& sender, std::string_view field) {
    Scene& scene = sender.scene();
    const UiSystem& ui = sender.engine().Get<UiSystem>();
    // The copy gives a null-terminated string for c_str(), which a string_view does not promise.
    const std::string where(field);
    // A copy, because an action may rebuild the list it was called from.
    const std::vector<ActionBinding> now = bindings;
    for (const ActionBinding& b : now) {
        Behaviour* target = b.target.Get();
        if (!target) {
            // Dereferencing throws MissingReference, which the dispatcher reports in the sender's name.
            scene.Invoke(sender, where.c_str(), [&] { (void)*b.target; });
            continue;
        }
        scene.Invoke(*target, b.action.c_str(), [&] {
            // The call runs in the target's name, so the message itself must say which sender and
            // field asked for the action.
            if (!ui.actions().Invoke(*target, b.action))
                throw std::runtime_error("no action \"" + b.action + "\" on this type (" + where + " of " +
                                         sender.entity().Path() + ")");
        });
    }
    listeners_.Raise(&sender, NoArgs{});
}

void UiAction::Check(Component& sender, std::string_view field) const {
    const UiSystem& ui = sender.engine().Get<UiSystem>();
    for (const ActionBinding& b : bindings) {
        Behaviour* target = b.target.Get();
        // An unset target is passed over here; Invoke is what reports it.
        if (target && !ui.actions().Has(*target, b.action))
            sender.engine().log().Write(sender.entity().Path() + "#" + std::string(sender.TypeName()) + "." +
                                        std::string(field) + ": " + target->entity().Path() + "#" +
                                        std::string(target->TypeName()) + " has no action \"" + b.action + "\"");
    }
}

}  // namespace ms
