#pragma once
// An animation controller on a scene object: named parameters, states playing clips of a given
// length, transitions between them on conditions over the parameters, and clip events that call
// operations registered by name on the object's behaviours. Clips may also key the local position
// and rotation of the object or of objects below it.
//
// Time comes from the AnimationSystem, once per frame in the engine's animation phase: the frame's
// scaled time, or its real time with `unscaledTime`. A disabled animator (or one whose object is
// inactive) keeps its state, clip time and parameters and does nothing until enabled again; with
// no time passing (time scale 0) nothing happens either, not even a transition.
//
// Within one step the animator works through the points the step passes, in clip order: on entering
// a state its events at time 0 fire, then the transitions are checked (any-state ones first, then
// the current state's, each list in the order defined; the first that holds is taken and consumes
// the triggers it tests); then the clip advances to the next event or exit time, the events there
// fire, and so on until the step's time is used up. So an event fires once per pass through its
// time even when one step passes it several times, and once per cycle of a looping clip; time left
// when an exit-time transition is taken goes on in the next state.
//
// Setting a parameter the animator does not have, or with the wrong type, logs one warning per name
// and changes nothing; reading one logs the same way and gives false or 0.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_definition.hpp"
#include "platform/engine/behaviour.hpp"

namespace platform {

class Animator final : public Behaviour {
  public:
    // Also registers the operations SetBool, SetTrigger, ResetTrigger, SetInteger, SetFloat and
    // Play, so scenes, clip events and the console can drive parameters by name.
    Animator();

    // Replaces parameters, states and transitions and enters the default state at time 0 (its
    // entry events fire in the next step). Faults in the definition (unknown state or parameter
    // names, a condition that does not fit its parameter's type, duplicate names, negative lengths)
    // are logged as errors; the faulty part is left out and the rest works.
    void Setup(const AnimatorDefinition& definition);

    // Advances in the animation phase with the frame's real instead of scaled time (interface
    // animation that runs while the game is paused). Set in the scene.
    bool unscaledTime = false;
    // Multiplies the time the animator receives; 0 or less holds it.
    double speed = 1.0;

    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const;  // a bool, or whether a trigger is set
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Jumps to the state at time 0, without a transition; an unknown name logs a warning once.
    void Play(std::string_view state);

    // Empty when the animator has no states.
    const std::string& CurrentStateName() const;
    // Seconds into the current state's clip, and the same as a fraction of the clip's length (it
    // goes on past 1: its whole part counts the passes). A clip of length 0 always reads 1.
    double StateTime() const { return stateTime_; }
    double NormalizedTime() const;

    // One step of `seconds` (already scaled or not, as `unscaledTime` asks). Called by the
    // AnimationSystem; does nothing while not enabled and active. Clip events run inside it, on the
    // main thread; they may change parameters, disable the animator or jump to a state, and the
    // step honours that at once.
    void Advance(double seconds);

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        double value;
    };
    struct Condition {
        std::size_t parameter;
        AnimatorConditionMode mode;
        double threshold;
    };
    struct Event {
        double time;  // seconds
        std::string operation;
        std::vector<std::string> args;
    };
    struct Transition {
        std::size_t to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        double exitTime;  // seconds into the clip
        bool canTransitionToSelf;
    };
    struct State {
        std::string name;
        double length;
        bool loop;
        double speed;
        std::vector<Event> events;  // by time
        std::vector<AnimationTrackDefinition> tracks;
        std::vector<Transition> transitions;
    };

    // The index of `name` when its type is among `accepted`; otherwise -1 and a warning once.
    std::ptrdiff_t ParameterIndex(std::string_view name,
                                  std::initializer_list<AnimatorParameterType> accepted,
                                  std::string_view use) const;
    std::ptrdiff_t FindState(std::string_view name) const;
    void EnterState(std::size_t index);
    bool TakeTransition();
    bool Holds(const Transition& transition) const;
    double NextPointAfter(double time) const;
    double EventTimeAfter(const Event& event, double time) const;
    void FireEvents(double after, double upTo);
    void FireEvent(const Event& event);
    void ApplyTracks();
    void WarnOnce(const std::string& key, std::string_view text) const;
    std::string Describe() const;

    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> anyStateTransitions_;
    std::ptrdiff_t current_ = -1;
    double stateTime_ = 0.0;
    bool entryPending_ = false;
    // Counts state entries, so a step notices when an event moved the animator elsewhere.
    std::uint64_t generation_ = 0;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace platform
