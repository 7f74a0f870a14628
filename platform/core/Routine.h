#pragma once
// Timed routines as C++20 coroutines. A behaviour starts one with StartRoutine; it runs at once up to its
// first wait, then resumes in the frame loop after the every-frame callbacks:
//
//     Routine JumpOff() { co_await Seconds(0.2f); ... }
//
// A routine ends when it returns, when its owner is destroyed or its entity deactivated, or with
// StopAllRoutines. Seconds are game seconds (scaled by the time scale).

#include <coroutine>
#include <exception>
#include <utility>

namespace ms {

class RoutineScheduler;

/// Waits this many scaled seconds; resumes in the first frame whose game time has reached the end.
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
};
/// Waits until the next frame.
struct NextFrame {};

class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        double wakeTime = 0.0;
        long long wakeFrame = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::suspend_always await_transform(Seconds s);
        std::suspend_always await_transform(NextFrame);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

}  // namespace ms
