#pragma once
// An engine module that takes part in the frame (physics, rendering, audio, UI, skeletons). The engine
// calls the hooks of every subsystem in the order they were added, at the points of the frame below.

#include <string>

namespace ms {

class Engine;
class FieldVisitor;

class Subsystem {
public:
    explicit Subsystem(Engine& engine) : engine_(engine) {}
    virtual ~Subsystem() = default;
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;

    /// 1. Input: platform events, UI pointer events.
    virtual void BeginFrame() {}
    /// 3. After the FixedUpdate callbacks of each physics step; `dt` is the fixed step.
    virtual void FixedStep(float /*dt*/) {}
    /// 5. After Update and the routines, before LateUpdate: skeletons advance here.
    virtual void Animate(float /*dt*/) {}
    /// 6. After LateUpdate: visibility and drawing.
    virtual void Render() {}
    /// 7. After the destroys of the frame.
    virtual void EndFrame() {}

    /// The scene file's "settings" object (gravity, sky, ...), visited before entities are built.
    virtual void SceneSettings(FieldVisitor&) {}
    virtual void OnSceneUnloading() {}
    virtual void OnSceneLoaded() {}
    /// Writes a picture of the last frame; false when this subsystem cannot.
    virtual bool WriteScreenshot(const std::string& /*path*/) { return false; }
    /// Called once before the engine shuts down.
    virtual void OnShutdown() {}

    Engine& engine() const { return engine_; }

private:
    Engine& engine_;
};

}  // namespace ms
