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
    /// Scaled seconds since the engine started.
    float time() const { return static_cast<float>(time_); }
    double timePrecise() const { return time_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    long long frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    friend class Engine;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double accumulator_ = 0.0;
    long long frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace ms
