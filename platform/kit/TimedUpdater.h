#pragma once
// Functions run by time, outside any behaviour: every frame until the function returns true, once after a
// delay, or periodically. They run after the frame's Update callbacks and routines, on game time; each
// can be stopped through its handle, ends with its owner when it has one, and ends with the scene. A
// function that throws is reported in the log and stopped.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace ms {

class Component;
class Engine;
class Log;
class Time;

namespace kit {

class TimedUpdater;
enum class TimerKind { Until, After, Every };

/// Stops one running function; empty handles and finished functions ignore Stop.
class TimerHandle {
public:
    TimerHandle() = default;
    void Stop();
    bool IsRunning() const;

private:
    friend class TimedUpdater;
    struct State;
    explicit TimerHandle(std::weak_ptr<State> state) : state_(std::move(state)) {}
    std::weak_ptr<State> state_;
};

class TimedUpdater {
public:
    /// Calls `update` every frame, from this frame on, until it returns true; then forgets it.
    static TimerHandle Until(Engine& engine, std::function<bool()> update, Component* owner = nullptr);
    /// Calls `action` once, in the first frame at least `seconds` after now.
    static TimerHandle After(Engine& engine, float seconds, std::function<void()> action, Component* owner = nullptr);
    /// Calls `action` every `periodSeconds` (at most once a frame; a long frame is caught up one call per
    /// frame); a period of 0 or less calls it every frame.
    static TimerHandle Every(Engine& engine, float periodSeconds, std::function<void()> action,
                             Component* owner = nullptr);

    TimedUpdater(Log& log, const Time& time) : log_(log), time_(time) {}
    ~TimedUpdater();

    /// Runs what is due at the current game time.
    void Tick();
    /// Stops everything (the scene is going away).
    void StopAll();
    size_t runningCount() const;

private:
    TimerHandle Add(TimerKind kind, float seconds, std::function<bool()> function, Component* owner);

    Log& log_;
    const Time& time_;
    std::vector<std::shared_ptr<TimerHandle::State>> running_;
    std::vector<std::shared_ptr<TimerHandle::State>> added_;  ///< started while Tick runs
    bool ticking_ = false;
};

}  // namespace kit
}  // namespace ms
