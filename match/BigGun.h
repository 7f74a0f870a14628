#pragma once
// The pickup that gives the big gun for 10 clicks.

#include "match/GunPickup.h"

namespace ms::match {

class BigGun : public GunPickup {
public:
    GunMode mode() const override { return GunMode::Big; }
};

}  // namespace ms::match
