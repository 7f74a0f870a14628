#pragma once
// A demo behaviour: rewrites the mesh of its MeshFilter every frame as a strip of `segments` quads,
// `width` x `height` world units, waving up and down by `amplitude` units at `speed` radians a second.

#include "platform/core/Behaviour.h"

namespace ms {

class WaveMesh : public Behaviour {
public:
    int segments = 32;
    float width = 8.0f;
    float height = 1.0f;
    float amplitude = 0.4f;
    float speed = 3.0f;

    void Update() override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace ms
