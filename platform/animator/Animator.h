#pragma once
// An animation controller: a state machine given in scene data. Parameters are booleans and triggers
// (a trigger stays set until a transition that tests it fires, which consumes it). Each state plays a
// clip (transform keys and sprite frames); every frame the current state advances, then the first
// transition out of it (or out of any state) whose conditions hold, and whose exit time has come when it
// has one, moves to its target state, which starts from its beginning. Bad data is reported on creation.

#include <string>
#include <string_view>
#include <vector>

#include "platform/animator/AnimatorClip.h"
#include "platform/core/Behaviour.h"

namespace ms {

enum class AnimatorParameterType : int { Bool = 0, Trigger = 1 };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool value = false;  ///< a boolean's value; for a trigger, whether it is set

    void Fields(FieldVisitor& v);
};

struct AnimatorState {
    std::string name;
    AnimatorClip clip;

    void Fields(FieldVisitor& v);
};

/// Holds when the parameter reads `value`; a trigger condition holds while the trigger is set.
struct AnimatorCondition {
    std::string parameter;
    bool value = true;

    void Fields(FieldVisitor& v);
};

struct AnimatorTransition {
    std::string from;  ///< a state's name, or "Any" (any state but the target itself)
    std::string to;
    std::vector<AnimatorCondition> conditions;
    /// When set, the transition waits until the state has played `exitTime` of its clip (1 = all of it).
    bool hasExitTime = false;
    float exitTime = 1.0f;

    void Fields(FieldVisitor& v);
};

class Animator final : public Behaviour {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  ///< "" starts in the first state

    /// Setting or reading a parameter that is not there, or of the other type, throws std::invalid_argument
    /// naming it (the dispatcher reports it in the caller's name).
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    /// The current state's name ("" before the controller is created or without states).
    const std::string& currentState() const {
        return current_ < 0 ? empty_ : states[static_cast<size_t>(current_)].name;
    }
    /// Seconds since the current state was entered.
    float stateTime() const { return stateTime_; }
    /// How many transitions have fired since creation.
    int transitionCount() const { return transitionCount_; }

    /// Advances by `dt` seconds and fires transitions (Update does this with the frame's time).
    void Advance(float dt);

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Update() override;

private:
    AnimatorParameter& Parameter(std::string_view name, AnimatorParameterType type);
    const AnimatorParameter& Parameter(std::string_view name, AnimatorParameterType type) const;
    int StateIndex(std::string_view name) const;
    /// Checks names and clips; throws std::runtime_error naming the field at fault.
    void Validate() const;
    bool CanFire(const AnimatorTransition& t) const;
    void Enter(int state);
    void ApplyPose();

    int current_ = -1;
    float stateTime_ = 0.0f;
    int transitionCount_ = 0;
    std::string currentName_;
    static inline const std::string empty_{};
};

}  // namespace ms
