#pragma once
// Makes a platform's texture repeat along its width instead of stretching: one repetition per
// `scaleFactor` world units of local width, once up. The renderer gets its own copy of the material.

#include "platform/core/Behaviour.h"

namespace ms::match {

class Platform : public Behaviour {
public:
    float scaleFactor = 1.0f;  ///< world units of local width that one repetition of the texture covers

    void Fields(FieldVisitor& v) override;
    void Start() override;
};

}  // namespace ms::match
