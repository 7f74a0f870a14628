#pragma once
// Frame and game time. Frame time and game time are scaled by timeScale; physics runs in fixed steps of
// fixedDeltaTime taken from an accumulator of scaled time. Inside a physics step deltaTime() is the step.

namespace ms {

class Time {
public:
    static constexpr float kFixedStep = 0.02f;
    /// The longest frame the accumulator takes in, so a stall cannot start a spiral of steps.
    static constexpr float kMaxFrame = 0.25f;

    float timeScale = 1.0f;
    float fixedDeltaTime = kFixedStep;

    /// Scaled seconds of this frame (or of the current physics step).
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// Scaled seconds since the engine started; inside a physics step, the time of that step, so that a
    /// wait started in a step counts from the step rather than from the frame before it.
    float time() const { return static_cast<float>(timePrecise()); }
    double timePrecise() const { return inFixedStep_ ? fixedTime_ : time_; }
    /// The time of the last physics step.
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    long long frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    friend class Engine;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double accumulator_ = 0.0;
    long long frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace ms
