/*
 * Runs a state machine from scene data and poses a transform with the current state's clip.
 * OnCreate validates the data and enters the start state; after that Update feeds frame time to
 * Advance, which fires transitions and writes the pose. The state is held as an index into the
 * states vector, with -1 for none, while transitions and conditions refer to states and parameters
 * by name. Parameter setters just store values, which take effect at the next Advance.
 */
#include "platform/animator/Animator.h"

#include <stdexcept>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/FieldError.h"

namespace ms {

namespace {
// A chain of transitions with no time between them (A to B to A ...) must end within one frame.
constexpr int kMaxTransitionsPerFrame = 8;

const char* ParameterTypeName(AnimatorParameterType type) {
    return type == AnimatorParameterType::Bool ? "boolean" : "trigger";
}
}  // namespace

void AnimatorParameter::Fields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("type", type);
    v.Field("value", value);
}

void AnimatorState::Fields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("clip", clip);
}

void AnimatorCondition::Fields(FieldVisitor& v) {
    v.Field("parameter", parameter);
    v.Field("value", value);
}

void AnimatorTransition::Fields(FieldVisitor& v) {
    v.Field("from", from);
    v.Field("to", to);
    v.Field("conditions", conditions);
    v.Field("hasExitTime", hasExitTime);
    v.Field("exitTime", exitTime);
}

void Animator::Fields(FieldVisitor& v) {
    v.Field("parameters", parameters);
    v.Field("states", states);
    v.Field("transitions", transitions);
    v.Field("defaultState", defaultState);
    // currentName_ is a copy for the visitor, refreshed from current_ before it is written out. A
    // name that is read in lands in the copy and does not move current_.
    if (!v.IsReading()) currentName_ = currentState();
    v.Field("currentState", currentName_);
    v.Field("stateTime", stateTime_);
    v.Field("transitionCount", transitionCount_);
}

AnimatorParameter& Animator::Parameter(std::string_view name, AnimatorParameterType type) {
    // Shares the const lookup below. Casting the const away is legal because this overload runs on
    // a non-const Animator.
    return const_cast<AnimatorParameter&>(std::as_const(*this).Parameter(name, type));
}

const AnimatorParameter& Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == name) {
            // A name match of the other type ends the search, so the message can say what the
            // parameter really is.
            if (p.type != type)
                throw std::invalid_argument("Animator on " + entity().Path() + ": parameter " + Quoted(name) +
                                            " is a " + ParameterTypeName(p.type) + ", not a " +
                                            ParameterTypeName(type));
            return p;
        }
    throw std::invalid_argument("Animator on " + entity().Path() + ": no " + ParameterTypeName(type) + " parameter " +
                                Quoted(name));
}

void Animator::SetBool(std::string_view name, bool value) {
    Parameter(name, AnimatorParameterType::Bool).value = value;
}
bool Animator::GetBool(std::string_view name) const { return Parameter(name, AnimatorParameterType::Bool).value; }
void Animator::SetTrigger(std::string_view name) { Parameter(name, AnimatorParameterType::Trigger).value = true; }
void Animator::ResetTrigger(std::string_view name) { Parameter(name, AnimatorParameterType::Trigger).value = false; }
bool Animator::IsTriggerSet(std::string_view name) const {
    return Parameter(name, AnimatorParameterType::Trigger).value;
}

// Returns the first match or -1. Validate relies on "first": if states 0 and 2 share a name,
// looking up state 2 gives 0, which exposes the duplicate.
int Animator::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::Validate() const {
    auto fail = [this](const std::string& field, const std::string& problem) {
        throw std::runtime_error("Animator on " + entity().Path() + ": " + field + ": " + problem);
    };
    for (size_t i = 0; i < parameters.size(); ++i) {
        const AnimatorParameter& p = parameters[i];
        // An enum class over int can hold numbers that have no enumerator, so the value itself is
        // checked.
        if (p.type != AnimatorParameterType::Bool && p.type != AnimatorParameterType::Trigger)
            fail(MemberPath(IndexPath("parameters", i), "type"), "not 0 (boolean) or 1 (trigger)");
        // Compares with earlier entries, so the later of two equal names is the one reported.
        for (size_t j = 0; j < i; ++j)
            if (parameters[j].name == p.name)
                fail(MemberPath(IndexPath("parameters", i), "name"), "a second " + Quoted(p.name));
    }
    for (size_t i = 0; i < states.size(); ++i) {
        std::string at = IndexPath("states", i);
        if (StateIndex(states[i].name) != static_cast<int>(i))
            fail(MemberPath(at, "name"), "a second " + Quoted(states[i].name));
        if (FieldError problem = states[i].clip.Check(); !problem.field.empty())
            fail(MemberPath(MemberPath(at, "clip"), problem.field), problem.problem);
        // Needs the child to exist already when the controller is created; ApplyPose looks it up
        // again by the same path.
        if (!states[i].clip.target.empty() && !transform().Find(states[i].clip.target))
            fail(MemberPath(MemberPath(at, "clip"), "target"), "no child " + Quoted(states[i].clip.target));
    }
    if (!defaultState.empty() && StateIndex(defaultState) < 0) fail("defaultState", "no state " + Quoted(defaultState));
    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        std::string at = IndexPath("transitions", i);
        // "Any" is accepted as a source but gets no exemption as a target, since Enter needs one
        // definite state.
        if (t.from != "Any" && StateIndex(t.from) < 0) fail(MemberPath(at, "from"), "no state " + Quoted(t.from));
        if (StateIndex(t.to) < 0) fail(MemberPath(at, "to"), "no state " + Quoted(t.to));
        // Written as a negated comparison so that NaN is rejected too.
        if (t.hasExitTime && !(t.exitTime >= 0.0f)) fail(MemberPath(at, "exitTime"), "not 0 or more");
        for (size_t c = 0; c < t.conditions.size(); ++c) {
            bool known = false;
            for (const AnimatorParameter& p : parameters) known |= p.name == t.conditions[c].parameter;
            if (!known)
                fail(MemberPath(IndexPath(MemberPath(at, "conditions"), c), "parameter"),
                     "no parameter " + Quoted(t.conditions[c].parameter));
        }
    }
}

// Validation comes first so that the StateIndex lookups here and in Advance cannot yield -1 for
// Enter. Without states current_ stays -1 and Advance does nothing.
void Animator::OnCreate() {
    Validate();
    if (states.empty()) return;
    Enter(defaultState.empty() ? 0 : StateIndex(defaultState));
    transitionCount_ = 0;
}

void Animator::Update() { Advance(engine().time().deltaTime()); }

// Needs a valid current_. Tests the source state first, then the exit time, then that all
// conditions hold; a transition without conditions passes the last test.
bool Animator::CanFire(const AnimatorTransition& t) const {
    const AnimatorState& state = states[static_cast<size_t>(current_)];
    // An "Any" transition is refused while its target is already current, or it would restart that
    // state on each pass. A transition that names the same state as source and target is allowed
    // and does restart it.
    if (t.from == "Any" ? t.to == state.name : t.from != state.name) return false;
    if (t.hasExitTime) {
        float duration = state.clip.Duration();
        // stateTime_ is not wrapped for looping clips, so exitTime counts whole plays: 1.5 of a 2
        // s clip waits for 3 s. A clip of zero length passes at once.
        if (stateTime_ < t.exitTime * duration) return false;
    }
    for (const AnimatorCondition& c : t.conditions)
        for (const AnimatorParameter& p : parameters)
            if (p.name == c.parameter && p.value != c.value) return false;
    return true;
}

// Adds the time, then fires up to kMaxTransitionsPerFrame transitions, judging each pass from the
// state just entered. Time past an exit point is dropped: a state due to leave at 1.0 s and found
// at 1.05 s hands over to one that starts at 0, not 0.05.
void Animator::Advance(float dt) {
    if (current_ < 0) return;
    stateTime_ += dt;
    for (int fired = 0; fired < kMaxTransitionsPerFrame; ++fired) {
        const AnimatorTransition* chosen = nullptr;
        // The order of the list is the priority: the first transition that can fire wins, and
        // "Any" entries get no special rank.
        for (const AnimatorTransition& t : transitions)
            if (CanFire(t)) {
                chosen = &t;
                break;
            }
        if (!chosen) break;
        // The firing transition uses up the triggers it tested; other triggers wait for theirs.
        for (const AnimatorCondition& c : chosen->conditions)
            for (AnimatorParameter& p : parameters)
                if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger) p.value = false;
        ++transitionCount_;
        // Entered after the triggers are cleared, so the next pass sees them unset and one trigger
        // cannot drive two transitions in a chain.
        Enter(StateIndex(chosen->to));
    }
    // Needed when nothing fired, as the state's time has still moved on. After a transition it
    // repeats the pose Enter wrote.
    ApplyPose();
}

// Poses at once, so the start state shows from OnCreate, before the first Update. Leaves
// transitionCount_ to the callers.
void Animator::Enter(int state) {
    current_ = state;
    stateTime_ = 0.0f;
    ApplyPose();
}

void Animator::ApplyPose() {
    const AnimatorClip& clip = states[static_cast<size_t>(current_)].clip;
    // Found anew for each pose rather than cached, so a child removed since Validate gives the
    // error below instead of a stale pointer.
    Transform* target = clip.target.empty() ? &transform() : transform().Find(clip.target);
    if (!target)
        throw MissingReference("Animator on " + entity().Path() + ": its child " + Quoted(clip.target) + " is gone");
    clip.Apply(*target, stateTime_);
}

}  // namespace ms
