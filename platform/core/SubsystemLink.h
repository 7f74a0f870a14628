#pragma once
// A component's link to the subsystem that drives it (renderers and cameras with rendering, bodies and
// colliders with physics, skeletons, canvases, audio sources). Register in OnCreate finds the subsystem by
// the engine's one rule (Engine::Get: a missing one throws MissingReference, which the dispatcher reports)
// and adds the component to it; Unregister in OnDestroy takes it out again, once. Components that only use
// their subsystem, listed nowhere, Connect and Disconnect instead.

#include <typeinfo>
#include <utility>

#include "platform/core/Ref.h"

namespace ms {

template <class System>
class SubsystemLink {
public:
    /// Finds the subsystem and calls its Add(component); returns what Add returns. Call it from the
    /// component's .cpp (it needs Engine.h). A subsystem with private Add and Remove befriends
    /// SubsystemLink.
    template <class C>
    decltype(auto) Register(C& component) {
        System& system = component.engine().template Get<System>();
        system_ = &system;
        return system.Add(component);
    }
    /// Calls the subsystem's Remove(component) when Register got that far; later calls do nothing.
    template <class C>
    void Unregister(C& component) {
        if (System* system = std::exchange(system_, nullptr)) system->Remove(component);
    }
    /// Only finds the subsystem, for a component that uses it without being listed in it.
    template <class C>
    void Connect(C& component) {
        system_ = &component.engine().template Get<System>();
    }
    void Disconnect() { system_ = nullptr; }

    /// The subsystem while linked, else nullptr.
    System* get() const { return system_; }
    explicit operator bool() const { return system_ != nullptr; }
    /// The subsystem; throws MissingReference while not linked (not created yet, destroyed, or the
    /// subsystem was never found).
    System* operator->() const { return &Checked(); }
    System& operator*() const { return Checked(); }

private:
    System& Checked() const {
        if (!system_)
            throw MissingReference("not linked to " + ShortTypeName(typeid(System)) +
                                   " (not created yet, destroyed, or its module is not installed)");
        return *system_;
    }

    System* system_ = nullptr;
};

}  // namespace ms
