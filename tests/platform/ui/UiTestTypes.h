/*
 * Gives UI tests components whose public fields show what the pointer and binding code did.
 * RegisterUiTestTypes makes both types and the counter's actions known to an engine by name, so it
 * has to run before JSON that uses those names is built. Pointer events and button bindings then
 * call the methods, and the test reads the fields after stepping.
 */
#pragma once
// Small components for UI tests: a probe that writes down every pointer event it hears, and a
// behaviour with named actions that counts how often each ran.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/ui/ActionRegistry.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiModule.h"

namespace ms::test {

class PointerProbe final : public Behaviour,
                           public PointerEnterHandler,
                           public PointerExitHandler,
                           public PointerDownHandler,
                           public PointerUpHandler,
                           public PointerClickHandler,
                           public DragHandler {
public:
    // In the order heard. Drag movement leaves no entry, as OnDrag only adds to `dragged`.
    std::vector<std::string> events;
    // Sum of the deltas of every drag so far; nothing here resets it between drags.
    Vec2 dragged{};

    void OnPointerEnter(const PointerEvent&) override { events.push_back("enter"); }
    void OnPointerExit(const PointerEvent&) override { events.push_back("exit"); }
    void OnPointerDown(const PointerEvent&) override { events.push_back("down"); }
    void OnPointerUp(const PointerEvent&) override { events.push_back("up"); }
    void OnPointerClick(const PointerEvent&) override { events.push_back("click"); }
    void OnBeginDrag(const PointerEvent&) override { events.push_back("begin"); }
    void OnDrag(const PointerEvent& e) override { dragged += e.delta; }
    void OnEndDrag(const PointerEvent&) override { events.push_back("end"); }
};

class ActionCounter final : public Behaviour {
public:
    int hits = 0;
    int presses = 0;
    int releases = 0;
    void Hit() { ++hits; }
    void Press() { ++presses; }
    void Release() { ++releases; }
    // Throws so that a test can see how a button's remaining bindings fare after a failing one.
    void Fail() { throw std::runtime_error("the action failed"); }
};

// The strings are the names JSON uses, as in "Counter#ActionCounter" with the action "Hit".
inline void RegisterUiTestTypes(Engine& engine) {
    engine.types().Register<PointerProbe>("PointerProbe");
    engine.types().Register<ActionCounter>("ActionCounter");
    ActionRegistry& actions = Actions(engine);
    actions.Register<ActionCounter>("Hit", &ActionCounter::Hit);
    actions.Register<ActionCounter>("Press", &ActionCounter::Press);
    actions.Register<ActionCounter>("Release", &ActionCounter::Release);
    actions.Register<ActionCounter>("Fail", &ActionCounter::Fail);
}

}  // namespace ms::test
