#pragma once
// Weak handles to entities and components. A Ref is either empty or alive: once its target has been
// destroyed (at the end of the frame in which Destroy was called) it reads as empty. Dereferencing an
// empty Ref throws MissingReference, which the engine's dispatcher reports and survives.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Object.h"

namespace ms {

/// Thrown when a behaviour uses a reference that was never set or whose target is gone.
class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Readable name of a C++ type without its namespaces ("PlayerAimWeapon").
std::string ShortTypeName(const std::type_info& type);

namespace detail {
[[noreturn]] void ThrowMissing(const std::type_info& type, bool wasSet);
}

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : anchor_(object ? object->anchor() : nullptr) {}
    Ref(T& object) : anchor_(object.anchor()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or nullptr when the Ref is empty or its target was destroyed.
    T* Get() const { return anchor_ && anchor_->target ? static_cast<T*>(anchor_->target) : nullptr; }
    /// The target; throws MissingReference when there is none.
    T& operator*() const { return Checked(); }
    T* operator->() const { return &Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// True when the Ref was set at some point, even if the target has since been destroyed.
    bool WasSet() const { return anchor_ != nullptr; }
    void Reset() { anchor_.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T& Checked() const {
        T* target = Get();
        if (!target) detail::ThrowMissing(typeid(T), anchor_ != nullptr);
        return *target;
    }
    std::shared_ptr<detail::Anchor> anchor_;
};

}  // namespace ms
