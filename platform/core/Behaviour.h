#pragma once
// A behaviour is a component with game logic. The engine calls, in frame order: Start once before its
// first step or frame, FixedUpdate every 0.02 s physics step, Update every frame, LateUpdate after the
// skeletons have advanced, and the contact callbacks after each step. A disabled behaviour, or one whose
// entity is inactive, gets none of these. Exceptions thrown by a callback are caught and logged.

#include "platform/core/Component.h"
#include "platform/core/Contacts.h"
#include "platform/core/Routine.h"

namespace ms {

class Behaviour : public Component {
public:
    Behaviour() { isBehaviour_ = true; }
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}

    virtual void OnCollisionEnter(const Collision2D&) {}
    virtual void OnCollisionExit(const Collision2D&) {}
    virtual void OnTriggerEnter(Collider2D& /*other*/) {}
    virtual void OnTriggerStay(Collider2D& /*other*/) {}
    virtual void OnTriggerExit(Collider2D& /*other*/) {}

    /// Runs the routine up to its first wait; it then resumes after each frame's Update callbacks.
    void StartRoutine(Routine routine);
    /// Ends every routine this behaviour started.
    void StopAllRoutines();

    /// True when the engine calls this behaviour's frame and step callbacks.
    bool CanRun() const { return started_ && IsActiveAndEnabled(); }

private:
    friend class Scene;
    bool started_ = false;
    bool startQueued_ = false;
};

}  // namespace ms
