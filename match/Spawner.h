#pragma once
// The enemy waves: every interpolationPeriod seconds a copy of the enemy template is spawned at a random
// x between the two marker points; the period shrinks towards 0.5 s, and arrows light up for enemies that
// no camera sees.

#include "platform/core/Behaviour.h"

namespace ms::match {

class Spawner : public Behaviour {
public:
    /// Freezes the listed enemies, hides the arrows and holds spawning back.
    void ShipDestroyed();
};

}  // namespace ms::match
