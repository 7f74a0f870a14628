#pragma once
// The pickup that gives the spread shot for 10 clicks.

#include "match/GunPickup.h"

namespace ms::match {

class SpreaderItem : public GunPickup {
public:
    GunMode mode() const override { return GunMode::Spread; }
};

}  // namespace ms::match
