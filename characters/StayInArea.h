#pragma once
/// Keeps its entity inside a rectangle of the world: after every frame's moves (walks, dashes, knock-backs)
/// its x and y are clamped into [areaMin, areaMax], world units; z is left as it is.

#include "platform/core/Behaviour.h"

namespace ms::characters {

class StayInArea final : public Behaviour {
public:
    Vec2 areaMin{-100.0f, -100.0f};
    Vec2 areaMax{100.0f, 100.0f};

    void Fields(FieldVisitor& v) override;
    void LateUpdate() override;
};

/// Moves `t` to the nearest point of [areaMin, areaMax] in x and y when it stands outside; z is kept.
void KeepInArea(Transform& t, Vec2 areaMin, Vec2 areaMax);

}  // namespace ms::characters
