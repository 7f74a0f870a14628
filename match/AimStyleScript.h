#pragma once
// The menu's choice of aim style, kept under "aimStyle": 1 free aim, 2 fixed aim (0 when never chosen,
// which plays as fixed).

#include "platform/core/Behaviour.h"

namespace ms::match {

class AimStyleScript : public Behaviour {
public:
    static constexpr int kFreeAim = 1;
    static constexpr int kFixedAim = 2;

    /// Stores free aim and loads the match.
    void SetFreeAim();
    /// Stores fixed aim and loads the match.
    void SetFixedAim();
    int GetAimStyle() const;
};

}  // namespace ms::match
