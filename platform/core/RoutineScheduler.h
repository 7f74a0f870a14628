#pragma once
// Keeps the routines of one scene and resumes those whose wait is over, once per frame after the
// every-frame callbacks. A routine whose owner is gone or inactive is ended without resuming.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace ms {

class Behaviour;
class Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine to its first wait. Errors thrown by the routine are reported through the scene.
    void Start(Behaviour& owner, Routine routine);
    /// Resumes every routine whose wait is over; ends those whose owner can no longer run them.
    void ResumeDue();
    void StopAll(const Behaviour& owner);
    void StopEverything();
    size_t count() const { return routines_.size(); }

    double now() const;
    long long frame() const;

private:
    struct Running {
        Ref<Behaviour> owner;
        Routine::Handle handle;
    };
    /// Resumes one routine; returns true when it has finished (or failed).
    bool Step(Running& r);

    const Time& time_;
    std::vector<Running> routines_;
    bool resuming_ = false;
    Routine::Handle current_;
    bool stopCurrent_ = false;
};

}  // namespace ms
