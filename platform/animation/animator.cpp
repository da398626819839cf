/*
 * Plays a state machine of timed clips: it checks a definition, keeps parameters and moves one
 * current state through time. Setup turns names into indexes, the setters change parameter values,
 * and Advance spends a frame's time in pieces, stopping at each clip event or exit time so that
 * events and transitions happen at their own moment. Operations called by events may change the
 * animator during a step, so EnterState and Setup raise generation_, and FireEvents stops when it
 * sees a new value. At the end of a step ApplyTracks writes the pose to the transforms.
 */
#include "platform/animation/animator.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/animation/animation_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/time.hpp"

namespace platform {

namespace {

// Guards against definitions that never settle: states that hand over to each other without time
// passing, or a step so long that it passes a short looping clip's events millions of times.
constexpr int kMaxTransitionsPerStep = 64;
constexpr int kMaxPointsPerStep = 100000;

// Rejects NaN and infinity as well as negative values; 0 passes.
bool IsFiniteNonNegative(double value) {
    return std::isfinite(value) && value >= 0.0;
}

template <class Key>
void SortKeys(std::vector<Key>& keys) {
    // Stable, so keys with the same time stay in the order of the definition.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The segment of `keys` around `time`: the index of the key at or before it (or 0) and the factor
// towards the next one.
template <class Key>
std::pair<std::size_t, float> Segment(const std::vector<Key>& keys, double time) {
    // `keys` must not be empty, as the first one is read at once; ApplyTracks checks that before
    // calling.
    if (time <= keys.front().time)
        return {0, 0.0f};
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        if (time < keys[i + 1].time) {
            const double span = keys[i + 1].time - keys[i].time;
            // With keys at 0 and 2 seconds, a time of 0.5 gives index 0 and factor 0.25.
            return {i, span > 0.0 ? static_cast<float>((time - keys[i].time) / span) : 1.0f};
        }
    }
    // Past the last key its value holds. The factor 0 also tells the caller not to read a next
    // key, as there is none.
    return {keys.size() - 1, 0.0f};
}

}  // namespace

// Supplies the words for the log lines about parameters used against their type.
std::string_view ParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Float:
            return "float";
    }
    return "unknown";
}

// Makes the setters and Play callable by name; the getters are for direct calls only.
Animator::Animator() {
    RegisterOperation("SetBool", &Animator::SetBool);
    RegisterOperation("SetTrigger", &Animator::SetTrigger);
    RegisterOperation("ResetTrigger", &Animator::ResetTrigger);
    RegisterOperation("SetInteger", &Animator::SetInteger);
    RegisterOperation("SetFloat", &Animator::SetFloat);
    RegisterOperation("Play", &Animator::Play);
}

// --- Setup ------------------------------------------------------------------------------------

void Animator::Setup(const AnimatorDefinition& definition) {
    // Everything built by an earlier Setup goes first, so the animator can be set up again at any
    // time. The order below matters: transitions are stored as indexes into parameters_ and
    // states_, so both must be complete before the transitions are read.
    parameters_.clear();
    states_.clear();
    anyStateTransitions_.clear();
    current_ = -1;
    stateTime_ = 0.0;
    entryPending_ = false;
    // Tells a FireEvents loop that is still running, when an event's operation called Setup, that
    // the states it was walking through are gone.
    ++generation_;

    const std::string who = Describe();
    // A faulty entry is logged and then corrected or left out; the rest of the definition is still
    // used.
    auto fault = [&](const std::string& text) { LogError(who + ": " + text); };

    for (const auto& p : definition.parameters) {
        if (p.name.empty()) {
            fault("a parameter without a name is left out");
            continue;
        }
        if (HasParameter(p.name)) {
            fault("parameter '" + p.name + "' is defined twice; the first one stays");
            continue;
        }
        // Every type is stored as a double in a normal form: switches as 0 or 1, an Int default of
        // 2.5 as 3, and a Float narrowed to float precision, so that a default of 0.1 equals what
        // SetFloat(0.1f) would store.
        double value = std::isfinite(p.defaultValue) ? p.defaultValue : 0.0;
        if (p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger)
            value = value != 0.0 ? 1.0 : 0.0;
        else if (p.type == AnimatorParameterType::Int)
            value = std::round(value);
        else
            value = static_cast<float>(value);
        parameters_.push_back({p.name, p.type, value});
    }

    for (const auto& s : definition.states) {
        // The any-state name is reserved, since a transition that starts from it applies to
        // whichever state is current.
        if (s.name.empty() || s.name == kAnyState) {
            fault("a state needs a name other than '" + std::string(kAnyState) +
                  "'; it is left out");
            continue;
        }
        if (FindState(s.name) >= 0) {
            fault("state '" + s.name + "' is defined twice; the first one stays");
            continue;
        }
        // Events and transitions start out empty and are added below once they have passed their
        // checks.
        State state{s.name, s.length, s.loop, s.speed, {}, s.tracks, {}};
        if (!IsFiniteNonNegative(state.length)) {
            fault("state '" + s.name +
                  "' has a clip length that is negative or not a number; 0 is used");
            state.length = 0.0;
        }
        if (!IsFiniteNonNegative(state.speed)) {
            fault("state '" + s.name + "' has a speed that is negative or not a number; 0 is used");
            state.speed = 0.0;
        }
        // A looping clip of no length would pass its events without end.
        if (state.length == 0.0)
            state.loop = false;
        for (const auto& e : s.events) {
            // A normalized event time is a share of the clip: 0.25 in a clip of 4 seconds becomes
            // 1 second.
            const double seconds = e.normalized ? e.time * state.length : e.time;
            if (e.operation.empty() || !IsFiniteNonNegative(seconds) ||
                seconds > state.length + kTimeEpsilon) {
                fault("an event of state '" + s.name + "' (" +
                      (e.operation.empty() ? std::string("no operation") : e.operation) +
                      ") lies outside its clip or names no operation; it is left out");
                continue;
            }
            // A time within the tolerance but past the end is pulled back to the end, so no stored
            // event lies beyond its clip.
            state.events.push_back({std::min(seconds, state.length), e.operation, e.args});
        }
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
        for (auto& track : state.tracks) {
            SortKeys(track.position);
            SortKeys(track.rotation);
        }
        states_.push_back(std::move(state));
    }

    for (const auto& t : definition.transitions) {
        const std::string name = "transition '" + t.from + "' -> '" + t.to + "'";
        const bool fromAny = t.from == kAnyState;
        // Here -1 stands both for the any-state source and for a name not found, so the check
        // below has to look at fromAny as well.
        const std::ptrdiff_t from = fromAny ? -1 : FindState(t.from);
        const std::ptrdiff_t to = FindState(t.to);
        if ((!fromAny && from < 0) || to < 0) {
            fault(name + " names a state that does not exist; it is left out");
            continue;
        }
        Transition transition{
            static_cast<std::size_t>(to), {}, t.hasExitTime, 0.0, t.canTransitionToSelf};
        if (t.hasExitTime) {
            // An exit time is a share of the source state's clip length, and the any state has no
            // clip.
            if (fromAny) {
                fault(name + ": an exit time needs a source state; it is left out");
                continue;
            }
            if (!IsFiniteNonNegative(t.exitTime)) {
                fault(name + " has an exit time that is negative or not a number; it is left out");
                continue;
            }
            // Stored in seconds of state time: 0.75 of a 2 second clip is 1.5. State time is not
            // wrapped for loops, so a value of 1.5 means 3 seconds, halfway through the second
            // pass.
            transition.exitTime = t.exitTime * states_[static_cast<std::size_t>(from)].length;
        }
        // One unfit condition drops the whole transition. Dropping the condition alone would let
        // the transition fire in cases where the definition forbids it.
        bool fits = true;
        for (const auto& c : t.conditions) {
            const auto it = std::find_if(parameters_.begin(), parameters_.end(),
                                         [&](const Parameter& p) { return p.name == c.parameter; });
            if (it == parameters_.end()) {
                fault(name + " tests parameter '" + c.parameter +
                      "', which does not exist; it is left out");
                fits = false;
                break;
            }
            const bool isSwitch = it->type == AnimatorParameterType::Bool ||
                                  it->type == AnimatorParameterType::Trigger;
            bool modeFits = false;
            // If fits Bool and Trigger, IfNot fits Bool only, and the comparisons need an Int or
            // Float parameter with a finite threshold.
            switch (c.mode) {
                case AnimatorConditionMode::If:
                    modeFits = isSwitch;
                    break;
                case AnimatorConditionMode::IfNot:
                    modeFits = it->type == AnimatorParameterType::Bool;
                    break;
                default:
                    modeFits = !isSwitch && std::isfinite(c.threshold);
                    break;
            }
            if (!modeFits) {
                fault(name + ": the test of " + std::string(ParameterTypeName(it->type)) + " '" +
                      c.parameter + "' does not fit its type; it is left out");
                fits = false;
                break;
            }
            // The position replaces the name, so Holds needs no search while time runs. It is
            // valid because Setup rebuilds parameters and transitions together.
            transition.conditions.push_back(
                {static_cast<std::size_t>(it - parameters_.begin()), c.mode, c.threshold});
        }
        if (!fits)
            continue;
        if (fromAny)
            anyStateTransitions_.push_back(std::move(transition));
        else
            states_[static_cast<std::size_t>(from)].transitions.push_back(std::move(transition));
    }

    // current_ stays at -1, which Advance, ApplyTracks and the state queries read as having no
    // state.
    if (states_.empty())
        return;
    std::ptrdiff_t start = 0;
    if (!definition.defaultState.empty()) {
        start = FindState(definition.defaultState);
        if (start < 0) {
            fault("default state '" + definition.defaultState +
                  "' does not exist; the first state is used");
            start = 0;
        }
    }
    // Only marks the state as entered; its events at time 0 fire in the next step.
    EnterState(static_cast<std::size_t>(start));
}

// --- Parameters -------------------------------------------------------------------------------

std::ptrdiff_t Animator::ParameterIndex(std::string_view name,
                                        std::initializer_list<AnimatorParameterType> accepted,
                                        std::string_view use) const {
    // The setters and getters find their parameter here. An unknown name or a type that does not
    // fit gives -1, on which setters change nothing and getters return false or 0. The type
    // warning is keyed by the parameter alone, so one wrong SetBool also silences the warning for
    // a later wrong SetFloat on it.
    const auto it = std::find_if(parameters_.begin(), parameters_.end(),
                                 [&](const Parameter& p) { return p.name == name; });
    if (it == parameters_.end()) {
        WarnOnce("parameter:" + std::string(name),
                 "no parameter '" + std::string(name) + "' (further uses are not logged)");
        return -1;
    }
    if (std::find(accepted.begin(), accepted.end(), it->type) == accepted.end()) {
        WarnOnce("type:" + std::string(name), "parameter '" + std::string(name) + "' is a " +
                                                  std::string(ParameterTypeName(it->type)) + "; " +
                                                  std::string(use) +
                                                  " does not apply (further uses are not logged)");
        return -1;
    }
    return it - parameters_.begin();
}

bool Animator::HasParameter(std::string_view name) const {
    return std::any_of(parameters_.begin(), parameters_.end(),
                       [&](const Parameter& p) { return p.name == name; });
}

void Animator::SetBool(std::string_view name, bool value) {
    const auto i = ParameterIndex(name, {AnimatorParameterType::Bool}, "SetBool");
    if (i >= 0)
        parameters_[static_cast<std::size_t>(i)].value = value ? 1.0 : 0.0;
}

// The value stays set, over many frames if need be, until a transition that tests it is taken or
// ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
    const auto i = ParameterIndex(name, {AnimatorParameterType::Trigger}, "SetTrigger");
    if (i >= 0)
        parameters_[static_cast<std::size_t>(i)].value = 1.0;
}

void Animator::ResetTrigger(std::string_view name) {
    const auto i = ParameterIndex(name, {AnimatorParameterType::Trigger}, "ResetTrigger");
    if (i >= 0)
        parameters_[static_cast<std::size_t>(i)].value = 0.0;
}

void Animator::SetInteger(std::string_view name, int value) {
    const auto i = ParameterIndex(name, {AnimatorParameterType::Int}, "SetInteger");
    if (i >= 0)
        parameters_[static_cast<std::size_t>(i)].value = value;
}

void Animator::SetFloat(std::string_view name, float value) {
    const auto i = ParameterIndex(name, {AnimatorParameterType::Float}, "SetFloat");
    if (i < 0)
        return;
    // A stored NaN would make Greater, Less and Equals fail alike; the previous value is kept
    // instead.
    if (!std::isfinite(value)) {
        WarnOnce("nan:" + std::string(name), "SetFloat of '" + std::string(name) +
                                                 "' with a value that is not a number is ignored");
        return;
    }
    parameters_[static_cast<std::size_t>(i)].value = value;
}

// Triggers are accepted here too, and read as true while they wait to be used.
bool Animator::GetBool(std::string_view name) const {
    const auto i = ParameterIndex(
        name, {AnimatorParameterType::Bool, AnimatorParameterType::Trigger}, "GetBool");
    return i >= 0 && parameters_[static_cast<std::size_t>(i)].value != 0.0;
}

int Animator::GetInteger(std::string_view name) const {
    const auto i = ParameterIndex(name, {AnimatorParameterType::Int}, "GetInteger");
    return i >= 0 ? static_cast<int>(parameters_[static_cast<std::size_t>(i)].value) : 0;
}

float Animator::GetFloat(std::string_view name) const {
    const auto i = ParameterIndex(name, {AnimatorParameterType::Float}, "GetFloat");
    return i >= 0 ? static_cast<float>(parameters_[static_cast<std::size_t>(i)].value) : 0.0f;
}

// --- States -----------------------------------------------------------------------------------

std::ptrdiff_t Animator::FindState(std::string_view name) const {
    // Setup keeps state names unique, so the first match is the only one. Callers must check for
    // -1 before using the result as an index.
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name)
            return static_cast<std::ptrdiff_t>(i);
    return -1;
}

void Animator::Play(std::string_view state) {
    const auto index = FindState(state);
    if (index < 0) {
        WarnOnce("state:" + std::string(state),
                 "no state '" + std::string(state) + "' to play (further uses are not logged)");
        return;
    }
    // No condition or exit time is asked. Playing the current state starts it again from 0. When
    // an event's operation calls Play during a step, the step goes on in the new state with the
    // time that is left.
    EnterState(static_cast<std::size_t>(index));
}

const std::string& Animator::CurrentStateName() const {
    // A static empty string gives the reference something to point to when there is no state.
    // Otherwise the reference leads into states_, so it must not be kept across a Setup.
    static const std::string none;
    return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].name : none;
}

double Animator::NormalizedTime() const {
    if (current_ < 0)
        return 0.0;
    const State& state = states_[static_cast<std::size_t>(current_)];
    // Not limited to 1: 3 seconds in a 2 second clip give 1.5. A clip of no length counts as
    // finished.
    return state.length > 0.0 ? stateTime_ / state.length : 1.0;
}

// The one place where the current state changes to another. It fires nothing itself: entryPending_
// leaves the events at time 0 to Advance, and the new generation ends an event loop that belongs
// to the old state.
void Animator::EnterState(std::size_t index) {
    current_ = static_cast<std::ptrdiff_t>(index);
    stateTime_ = 0.0;
    entryPending_ = true;
    ++generation_;
}

bool Animator::Holds(const Transition& transition) const {
    // The exit time is a lower bound, not a single moment: once passed, it stays fulfilled until a
    // state is entered. The conditions must then all hold, so a transition with neither conditions
    // nor exit time holds at once.
    if (transition.hasExitTime && stateTime_ < transition.exitTime)
        return false;
    for (const auto& c : transition.conditions) {
        const double value = parameters_[c.parameter].value;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = value != 0.0;
                break;
            case AnimatorConditionMode::IfNot:
                holds = value == 0.0;
                break;
            case AnimatorConditionMode::Greater:
                holds = value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // An exact comparison, which for Float parameters matches only the very same
                // stored value.
                holds = value == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = value != c.threshold;
                break;
        }
        if (!holds)
            return false;
    }
    return true;
}

bool Animator::TakeTransition() {
    // Needs a current state. Any-state transitions are tested before the state's own, each group
    // in the order of the definition, and the first that holds wins.
    const auto current = static_cast<std::size_t>(current_);
    const Transition* taken = nullptr;
    for (const auto& t : anyStateTransitions_) {
        // Without this a Bool that stays true would restart its target state again and again.
        if (t.to == current && !t.canTransitionToSelf)
            continue;
        if (Holds(t)) {
            taken = &t;
            break;
        }
    }
    if (!taken) {
        for (const auto& t : states_[current].transitions) {
            if (Holds(t)) {
                taken = &t;
                break;
            }
        }
    }
    if (!taken)
        return false;
    // Only triggers tested by the taken transition are used up; others stay set for later.
    // Clearing them here keeps one SetTrigger from carrying the animator through several
    // transitions that test it.
    for (const auto& c : taken->conditions)
        if (parameters_[c.parameter].type == AnimatorParameterType::Trigger)
            parameters_[c.parameter].value = 0.0;
    EnterState(taken->to);
    return true;
}

// --- Time -------------------------------------------------------------------------------------

double Animator::EventTimeAfter(const Event& event, double time) const {
    const State& state = states_[static_cast<std::size_t>(current_)];
    // The result lies strictly after `time`, so asking again with the returned value moves on to
    // the next pass instead of repeating this one.
    if (time < event.time)
        return event.time;
    // Infinity means no further occurrence, and it drops out of the minimum in NextPointAfter.
    if (!state.loop)
        return std::numeric_limits<double>::infinity();
    // Passes of a looping clip: event.time + k * length for k = 0, 1, 2, ...; the first after
    // `time`. The corrections keep rounding from skipping or repeating a pass.
    const double length = state.length;
    // With an event at 0.5 in a 2 second loop the passes are 0.5, 2.5, 4.5. For a time of 3,
    // floor(2.5 / 2) + 1 gives k = 2, and so 4.5.
    double k = std::floor((time - event.time) / length) + 1.0;
    while (k > 0.0 && event.time + (k - 1.0) * length > time)
        k -= 1.0;
    while (event.time + k * length <= time)
        k += 1.0;
    return event.time + k * length;
}

double Animator::NextPointAfter(double time) const {
    const State& state = states_[static_cast<std::size_t>(current_)];
    double next = std::numeric_limits<double>::infinity();
    for (const auto& e : state.events)
        next = std::min(next, EventTimeAfter(e, time));
    // Exit times count as points so that a step stops there and the transition is tested at that
    // moment, with the remaining time going to the new state. Unlike events they do not repeat
    // with the loop.
    for (const auto& t : state.transitions)
        if (t.hasExitTime && t.exitTime > time)
            next = std::min(next, t.exitTime);
    return next;
}

void Animator::FireEvents(double after, double upTo) {
    // Fires what lies after `after` and up to and including `upTo`. As steps join at their ends,
    // an event exactly on the border belongs to the earlier step and is not fired twice.
    const std::uint64_t generation = generation_;
    const auto state = static_cast<std::size_t>(current_);
    for (std::size_t i = 0; i < states_[state].events.size(); ++i) {
        // A copy: the operation may set the animator up anew.
        const Event event = states_[state].events[i];
        for (double t = EventTimeAfter(event, after); t <= upTo; t = EventTimeAfter(event, t)) {
            FireEvent(event);
            // The operation may have entered another state, set the animator up anew or disabled
            // it. The saved state index and the remaining events then no longer apply.
            if (generation != generation_ || !IsActiveAndEnabled())
                return;
        }
    }
}

void Animator::FireEvent(const Event& event) {
    // Every behaviour of the object that has the operation receives it, enabled or not, in the
    // order attached; a copy, as an operation may attach more.
    const auto behaviours = Object().Behaviours();
    bool received = false;
    for (const auto& b : behaviours) {
        // An operation run earlier in this loop may have destroyed a later behaviour, so this is
        // asked for each one just before its turn.
        if (b->IsDestroyed() || !b->Operations().Find(event.operation))
            continue;
        received = true;
        // A receiver that fails with a standard exception is logged, and the others still get the
        // event.
        try {
            b->Invoke(event.operation, event.args);
        } catch (const std::exception& e) {
            LogError(Describe() + ": animation event '" + event.operation + "' on " +
                     b->TypeName() + " failed: " + e.what());
        }
    }
    if (!received) {
        // No operation has run on this path, so the current state is still the one the event
        // belongs to.
        const std::string& state = CurrentStateName();
        WarnOnce("event:" + event.operation,
                 "animation event '" + event.operation + "' of state '" + state +
                     "': no behaviour of the object has that operation (further ones are not "
                     "logged)");
    }
}

void Animator::Advance(double seconds) {
    if (current_ < 0 || !IsActiveAndEnabled())
        return;
    // No time, no change: a paused game keeps its animation exactly as it was.
    double budget = seconds * speed;
    // Written as a negated comparison so that NaN is turned away too, along with zero and a
    // negative speed.
    if (!(budget > 0.0) || !std::isfinite(budget))
        return;

    int transitions = 0;
    // Each pass does one thing: fire the entry events, take one transition, or move time to the
    // next point. The state is checked anew at the top because the operations called in the
    // previous pass may have disabled the animator or left it without states.
    for (int points = 0;; ++points) {
        if (!IsActiveAndEnabled() || current_ < 0)
            return;
        if (points >= kMaxPointsPerStep) {
            WarnOnce("runaway-points",
                     "a step passed too many clip points; the rest of it is skipped");
            break;
        }
        if (entryPending_) {
            // Cleared before firing, so that a Play from one of these events can set it again. The
            // range from -1 up to 0 catches exactly the events at time 0.
            entryPending_ = false;
            FireEvents(-1.0, 0.0);
            continue;
        }
        if (transitions < kMaxTransitionsPerStep) {
            // Tested before time is spent and also when none is left, so a transition that comes
            // due at the very end of a step is taken in that step.
            if (TakeTransition()) {
                ++transitions;
                continue;
            }
        } else {
            // At the limit the current state still uses up the remaining time; only further
            // transitions are held back.
            WarnOnce("runaway-transitions",
                     "more than " + std::to_string(kMaxTransitionsPerStep) +
                         " transitions in one step; the rest wait for the next step");
        }
        if (budget <= 0.0)
            break;

        const State& state = states_[static_cast<std::size_t>(current_)];
        // A state with speed 0 stands still and drops the rest of the step. Its transitions were
        // already tested above, so it can still be left.
        if (!(state.speed > 0.0))
            break;
        const double end = stateTime_ + budget * state.speed;
        const double point = NextPointAfter(stateTime_);
        const double before = stateTime_;
        // Sums of frame times fall short of round numbers by a hair; a point that close counts as
        // reached, as the engine's waits do.
        if (point <= end + kTimeEpsilon) {
            // The budget is in seconds before the state's speed. With 0.5 left, speed 2, state
            // time 1 and an event at 1.4, reaching the event costs 0.2 and leaves 0.3.
            budget = std::max(0.0, budget - (point - before) / state.speed);
            // The point may lie a hair beyond the end; the step then finishes on it, with no
            // rounding remainder to spend.
            if (point >= end)
                budget = 0.0;
            stateTime_ = point;
        } else {
            budget = 0.0;
            stateTime_ = end;
        }
        // The reference `state` must not be used after this call, as an operation may have rebuilt
        // states_.
        FireEvents(before, stateTime_);
    }
    // Written once per step, for the final time only; poses passed on the way are not shown. A
    // return from inside the loop leaves the transforms as they were.
    ApplyTracks();
}

void Animator::ApplyTracks() {
    if (current_ < 0)
        return;
    const State& state = states_[static_cast<std::size_t>(current_)];
    if (state.tracks.empty())
        return;
    // State time runs on past the clip's end: a clip that does not loop holds its end, while a
    // looping one is wrapped, so 5 seconds in a 2 second clip read the keys at 1.
    double clipTime = std::min(stateTime_, state.length);
    if (state.loop && state.length > 0.0)
        clipTime = std::fmod(stateTime_, state.length);
    for (const auto& track : state.tracks) {
        // An empty target means the animator's own object; other names are looked up from its
        // transform.
        Transform* target =
            track.target.empty() ? &GetTransform() : GetTransform().Find(track.target);
        if (!target) {
            WarnOnce("track:" + track.target, "no object '" + track.target +
                                                  "' below the animator for a track of state '" +
                                                  state.name + "' (further ones are not logged)");
            continue;
        }
        // A track without position keys leaves the position untouched, and the same goes for
        // rotation below.
        if (!track.position.empty()) {
            const auto [i, f] = Segment(track.position, clipTime);
            const auto& keys = track.position;
            // The test of f also guards keys[i + 1], which does not exist when the last key is in
            // use.
            target->SetLocalPosition(f > 0.0f ? Lerp(keys[i].value, keys[i + 1].value, f)
                                              : keys[i].value);
        }
        if (!track.rotation.empty()) {
            const auto [i, f] = Segment(track.rotation, clipTime);
            const auto& keys = track.rotation;
            target->SetLocalRotation(f > 0.0f ? Slerp(keys[i].value, keys[i + 1].value, f)
                                              : keys[i].value);
        }
    }
}

// --- Joining the system -----------------------------------------------------------------------

void Animator::OnEnable() {
    // Time arrives only through the system. Without one the parameters and states can still be
    // set, but no step runs unless Advance is called directly.
    if (auto* system = GetEngine().GetSystem<AnimationSystem>())
        system->Join(*this);
    else
        WarnOnce("no-system", "the engine has no AnimationSystem; this animator never advances");
}

void Animator::OnDisable() {
    if (auto* system = GetEngine().GetSystem<AnimationSystem>())
        system->Leave(*this);
}

// --- Log --------------------------------------------------------------------------------------

void Animator::WarnOnce(const std::string& key, std::string_view text) const {
    // The insertion fails for a key that is already present, which is what limits each warning to
    // one line. Prefixes such as "parameter:" and "state:" keep equal names of different kinds
    // apart. Setup does not clear the set, so a warning given before it stays silent afterwards.
    if (!warned_.insert(key).second)
        return;
    LogWarning(Describe() + ": " + std::string(text));
}

std::string Animator::Describe() const {
    return "Animator of '" + Object().Path() + "'";
}

}  // namespace platform
