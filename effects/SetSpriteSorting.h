#pragma once
// Puts the renderer on its own entity on a sorting layer and order: when created and on every Refresh.

#include <string>

#include "platform/core/Behaviour.h"

namespace ms::effects {

class SetSpriteSorting final : public Behaviour {
public:
    std::string sortingLayerName;
    int sortingOrder = 0;

    /// Applies the two fields again; throws MissingReference when the entity has no renderer.
    void Refresh();

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
};

}  // namespace ms::effects
