#pragma once
// A body-part character seen from above that walks with W, A, S, D or the arrow keys: it sets the
// velocity of its dynamic 2D body every physics step, so walls and closed doors stop it, and plays the
// kit's bare-handed walk and idle animations in the direction it goes. Needs a child "Body" and a Body2D.

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace ms {
class KitObject;
class WalkAnimator;
}  // namespace ms

namespace ms::inventory {

class TopDownWalker final : public Behaviour {
public:
    float speed = 30.0f;  ///< world units a second

    Vec3 GetPosition() const { return transform().position(); }
    /// The direction the keys ask for this frame (unit length or zero).
    Vec3 moveDir() const { return moveDir_; }

    TopDownWalker();
    ~TopDownWalker() override;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

private:
    std::shared_ptr<KitObject> object_;
    std::unique_ptr<WalkAnimator> walker_;
    Vec3 moveDir_{};
};

}  // namespace ms::inventory
