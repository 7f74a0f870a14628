#pragma once
// A colour flash: `Flash` writes a colour to the "_Tint" of a renderer's own material, and the tint's
// alpha then falls by `fadePerSecond` every game second to exactly 0 (a full flash fades in 1/6 s at the
// default 6). The renderer is `target`, else the first renderer on the entity or below it.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ms {

class Renderer;

namespace kit {

class TintFlash final : public Behaviour {
public:
    Ref<Renderer> target;
    float fadePerSecond = 6.0f;

    /// Tints with `color` at once (its alpha is how strongly), then fades.
    void Flash(Color color);
    Color tint() const { return tint_; }
    bool IsFlashing() const { return tint_.a > 0.0f; }

    void Fields(FieldVisitor& v) override;
    void Update() override;

private:
    Renderer* Target() const;
    void Write();

    Color tint_{1, 0, 0, 0};
};

}  // namespace kit
}  // namespace ms
