#pragma once
// Ties a kit object to an entity's transform: the position is read from the transform whenever it is asked
// for, and the late update keeps the last one, so the object still has a position once the entity is gone.

#include "platform/bodyparts/KitObject.h"
#include "platform/core/Transform.h"

namespace ms {

class TransformLink final : public KitLogic {
public:
    explicit TransformLink(Transform& transform) : transform_(transform), last_(transform.position()) {}

    Vec3 GetPosition() const {
        Transform* t = transform_.Get();
        return t ? t->position() : last_;
    }
    Transform* transform() const { return transform_.Get(); }
    void LateUpdate(KitObject&, float) override {
        if (Transform* t = transform_.Get()) last_ = t->position();
    }

private:
    Ref<Transform> transform_;
    Vec3 last_;
};

}  // namespace ms
