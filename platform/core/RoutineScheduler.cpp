#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace ms {

// A wait that ends within this many seconds of a frame's game time counts as over in that frame, so that
// waits summed from float frame times do not slip a frame.
constexpr double kWaitTolerance = 1e-6;

std::suspend_always Routine::promise_type::await_transform(Seconds s) {
    wakeTime = scheduler->now() + static_cast<double>(s.seconds);
    wakeFrame = scheduler->frame() + 1;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wakeTime = scheduler->now();
    wakeFrame = scheduler->frame() + 1;
    return {};
}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

double RoutineScheduler::now() const { return time_.timePrecise(); }
long long RoutineScheduler::frame() const { return time_.frameCount(); }

void RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    h.promise().scheduler = this;
    Running r{Ref<Behaviour>(owner), h};
    if (Step(r)) {
        h.destroy();
        return;
    }
    routines_.push_back(r);
}

bool RoutineScheduler::Step(Running& r) {
    Behaviour* owner = r.owner.Get();
    if (!owner || owner->IsDestroyRequested() || !owner->entity().IsActiveInHierarchy()) return true;
    Routine::Handle outer = std::exchange(current_, r.handle);
    r.handle.resume();
    current_ = outer;
    if (std::exchange(stopCurrent_, false)) return true;
    if (r.handle.promise().error) {
        owner->scene().ReportError(*owner, "routine", r.handle.promise().error);
        return true;
    }
    return r.handle.done();
}

void RoutineScheduler::ResumeDue() {
    if (resuming_) return;
    resuming_ = true;
    const double t = now();
    const long long f = frame();
    // Routines started while resuming are appended and wait for the next frame.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        Running r = routines_[i];
        if (!r.handle) continue;
        Behaviour* owner = r.owner.Get();
        bool gone = !owner || owner->IsDestroyRequested() || !owner->entity().IsActiveInHierarchy();
        auto& p = r.handle.promise();
        bool due = f >= p.wakeFrame && t + kWaitTolerance >= p.wakeTime;
        if (gone || (due && Step(r))) {
            r.handle.destroy();
            routines_[i].handle = {};
        }
    }
    std::erase_if(routines_, [](const Running& r) { return !r.handle; });
    resuming_ = false;
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (Running& r : routines_)
        if (r.handle && r.owner.Get() == &owner) {
            // A routine that stops its own owner's routines cannot be destroyed while it runs.
            if (r.handle == current_) {
                stopCurrent_ = true;
                continue;
            }
            r.handle.destroy();
            r.handle = {};
        }
    if (!resuming_) std::erase_if(routines_, [](const Running& r) { return !r.handle; });
}

void RoutineScheduler::StopEverything() {
    for (Running& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
}

}  // namespace ms
