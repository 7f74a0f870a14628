#pragma once
// The pickup that gives the mega gun for 50 held-fire bullets.

#include "match/GunPickup.h"

namespace ms::match {

class MegaGunItem : public GunPickup {
public:
    GunMode mode() const override { return GunMode::Mega; }
};

}  // namespace ms::match
