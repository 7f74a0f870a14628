#pragma once
// Base of everything a scene can destroy (entities and components). Each object owns an anchor that weak
// handles (`Ref<T>`) share; the anchor is cleared when the object is deleted, so a handle to a destroyed
// object reads as empty instead of dangling.

#include <memory>

namespace ms {

class Object;

namespace detail {
struct Anchor {
    Object* target = nullptr;
};
}  // namespace detail

class Object {
public:
    Object() : anchor_(std::make_shared<detail::Anchor>(detail::Anchor{this})) {}
    virtual ~Object() { anchor_->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// True from the call to Destroy until the object is deleted at the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

    const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

protected:
    friend class Scene;
    bool destroyRequested_ = false;

private:
    std::shared_ptr<detail::Anchor> anchor_;
};

}  // namespace ms
