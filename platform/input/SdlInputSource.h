#pragma once
// Feeds the engine's Input from SDL's event queue: keys, mouse, touch fingers, a game controller's left
// stick and buttons, the window's close button and the app going to the background. Windowed runs only;
// headless runs take their input from scripts.

#include <memory>

#include "platform/core/Subsystem.h"

namespace ms {

class SdlInputSource final : public Subsystem {
public:
    explicit SdlInputSource(Engine& engine);
    ~SdlInputSource() override;

    void BeginFrame() override;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace ms
