#pragma once
/// A marine of the body-part kit that walks in a straight line, at 40 world units per second, to the last
/// point clicked with the left mouse button (or set by SetTargetPosition), flattened to z = 0; it shows the
/// walk animation on the way and idles, facing the way it came, once within 1 world unit of the target.

#include <memory>

#include "platform/bodyparts/KitObject.h"
#include "platform/bodyparts/WalkAnimator.h"
#include "platform/core/Behaviour.h"

namespace ms::characters {

class CharacterPositionMovementHandler final : public Behaviour {
public:
    static constexpr float speed = 40.0f;
    static constexpr float kArrivalRadius = 1.0f;

    /// The point to walk to becomes (x, y, 0) of `targetPosition`.
    void SetTargetPosition(Vec3 targetPosition);
    Vec3 targetPosition() const { return targetPosition_; }
    /// True once the character stands within the arrival radius of its target.
    bool IsArrived() const;
    /// The unit animation on the marine's skeleton; throws MissingReference before its first frame.
    const UnitAnimation& unitAnimation() const;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void MovementStep(float dt);

    std::shared_ptr<KitObject> unit_;  ///< holds the unit skeleton and the unit animation
    std::unique_ptr<WalkAnimator> walkAnimator_;
    Vec3 targetPosition_{};
};

}  // namespace ms::characters
