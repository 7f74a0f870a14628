#pragma once
// The engine of the UI tests: the render and UI modules, and whatever else a test names.

#include <functional>
#include <utility>

#include "platform/render/RenderModule.h"
#include "platform/ui/UiModule.h"
#include "tests/support/EngineHarness.h"

namespace ms::test {

/// Installs the render and the UI module, then `more` (the UI test types, another module).
inline EngineOptions UiEngineOptions(std::function<void(Engine&)> more = {}) {
    EngineOptions o;
    o.install = [more = std::move(more)](Engine& e) {
        InstallRender(e);
        InstallUi(e);
        if (more) more(e);
    };
    return o;
}

}  // namespace ms::test
