#pragma once
// Shows `badge` ("DEMO") while the bot plays an attract show, so that nobody takes the show's match for
// their own; hides it in a match a person plays.

#include "platform/core/Behaviour.h"

namespace ms::match {

class DemoBadge : public Behaviour {
public:
    Ref<Entity> badge;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    void Show();
};

}  // namespace ms::match
