#pragma once
// Engine options for the physics tests: the 2D physics module alone, one fixed step per frame.

#include "platform/physics2d/Physics2D.h"
#include "tests/support/EngineHarness.h"

namespace ms::test {

inline EngineOptions PhysicsOnly() {
    EngineOptions options;
    options.install = InstallPhysics2D;
    options.dt = 0.02f;
    return options;
}

}  // namespace ms::test
