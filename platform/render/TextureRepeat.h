#pragma once
// A demo behaviour: before its first frame gives the renderer on its entity its own material copy whose
// main texture repeats `scale` times (x across, y up).

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace ms {

class TextureRepeat : public Behaviour {
public:
    Vec2 scale{1.0f, 1.0f};

    void Start() override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace ms
