/*
 * Keeps timer states in a list that Tick walks, calling the function of each one that is due.
 * Until, After and Every differ in kind and in what their function returns, true meaning finished.
 * Handles hold weak pointers, so a state dropped from the lists reads as not running. While Tick
 * walks, ending a timer just sets its flag and new timers wait in a second list, so callbacks may
 * start and stop timers freely.
 */
#include "platform/kit/TimedUpdater.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/kit/KitSystem.h"

namespace ms::kit {

struct TimerHandle::State {
    TimerKind kind;
    float seconds = 0.0f;  ///< delay or period
    double due = 0.0;      ///< game time of the next call
    std::function<bool()> function;
    // Tells a timer that never had an owner from one whose owner is gone; the reference is empty
    // in both.
    bool hasOwner = false;
    Ref<Component> owner;
    bool stopped = false;
};

void TimerHandle::Stop() {
    if (auto s = state_.lock()) s->stopped = true;
}

bool TimerHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->stopped && (!s->hasOwner || s->owner);
}

TimedUpdater::~TimedUpdater() = default;

TimerHandle TimedUpdater::Until(Engine& engine, std::function<bool()> update, Component* owner) {
    return KitSystem::Of(engine).timers().Add(TimerKind::Until, 0.0f, std::move(update), owner);
}

TimerHandle TimedUpdater::After(Engine& engine, float seconds, std::function<void()> action, Component* owner) {
    return KitSystem::Of(engine).timers().Add(
        TimerKind::After, seconds,
        [action = std::move(action)] {
            action();
            return true;
        },
        owner);
}

TimerHandle TimedUpdater::Every(Engine& engine, float periodSeconds, std::function<void()> action, Component* owner) {
    return KitSystem::Of(engine).timers().Add(
        TimerKind::Every, periodSeconds,
        [action = std::move(action)] {
            // Never finished by itself: it ends by Stop, with its owner or by throwing.
            action();
            return false;
        },
        owner);
}

TimerHandle TimedUpdater::Add(TimerKind kind, float seconds, std::function<bool()> function, Component* owner) {
    auto state = std::make_shared<TimerHandle::State>();
    state->kind = kind;
    // NaN and infinite times count as 0, as negative ones do.
    state->seconds = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    // Game time counts from now: a wait started in a frame's Update begins after that frame's advance.
    state->due = time_.timePrecise() + state->seconds;
    state->function = std::move(function);
    state->hasOwner = owner != nullptr;
    state->owner = owner;
    (ticking_ ? added_ : running_).push_back(state);
    return TimerHandle(state);
}

void TimedUpdater::Tick() {
    const double now = time_.timePrecise();
    // From here Add fills added_, since growing running_ could move its elements under the loop.
    // Those timers get their first call in the next Tick.
    ticking_ = true;
    for (const auto& s : running_) {
        if (s->stopped) continue;
        if (s->hasOwner && !s->owner) {
            s->stopped = true;
            continue;
        }
        // A whisker of tolerance: a delay of 0.1 s is due after six 1/60 s frames, not seven.
        if (s->kind != TimerKind::Until && now + 1e-6 < s->due) continue;
        bool done = false;
        try {
            done = s->function();
        } catch (const std::exception& e) {
            log_.Write(std::string("Error in a timed updater: ") + e.what() + "; it is stopped");
            done = true;
        } catch (...) {
            log_.Write("Error in a timed updater: an unknown exception; it is stopped");
            done = true;
        }
        // The next due time counts from the last one, not from now: a 0.5 s timer due at 10.0 but
        // called at 10.03 is due again at 10.5, so lateness does not add up.
        if (done) s->stopped = true;
        // Late calls are caught up one per frame rather than all at once.
        else if (s->kind == TimerKind::Every)
            s->due += s->seconds;
    }
    ticking_ = false;
    std::erase_if(running_, [](const auto& s) { return s->stopped; });
    for (auto& s : added_) running_.push_back(std::move(s));
    added_.clear();
}

void TimedUpdater::StopAll() {
    for (const auto& s : running_) s->stopped = true;
    for (const auto& s : added_) s->stopped = true;
    // Called from a callback, this must leave the lists alone, as Tick is still walking one; Tick
    // then drops the flagged states.
    if (!ticking_) {
        running_.clear();
        added_.clear();
    }
}

size_t TimedUpdater::runningCount() const {
    return static_cast<size_t>(
        std::count_if(running_.begin(), running_.end(), [](const auto& s) { return !s->stopped; }) +
        std::count_if(added_.begin(), added_.end(), [](const auto& s) { return !s->stopped; }));
}

}  // namespace ms::kit
