/*
 * Drives Animator through real engine steps and checks which state it ends in, how much clip time
 * has passed, which events arrived and what was logged. Small builders put together an
 * AnimatorDefinition; Make sets it up on an object named "Lever" beside an EventRecorder, and the
 * test then sets parameters, advances the engine and reads the results. The recorder notes the
 * animator's state and time while an event is being delivered, so events inside one long step can
 * still be told apart. Parameterised suites cover conditions, event timing and freezing; the
 * single tests cover exit times, faulty input and keyed motion.
 */
#include "platform/animation/animator.hpp"

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/animation/animation_system.hpp"
#include "platform/engine/math.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using platform::AnimationEventDefinition;
using platform::Animator;
using platform::AnimatorCondition;
using platform::AnimatorDefinition;
using platform::AnimatorParameterDefinition;
using platform::AnimatorStateDefinition;
using platform::AnimatorTransitionDefinition;
using platform::LogLevel;

// Receives clip events and notes where the clip stood when each arrived.
class EventRecorder : public platform::Behaviour {
  public:
    // Clip events find their receiver by operation name, so the names given to At(...) have to
    // match the ones registered here.
    EventRecorder() {
        RegisterOperation("Hit", &EventRecorder::Hit);
        RegisterOperation("Say", &EventRecorder::Say);
        RegisterOperation("StopAnimator", &EventRecorder::StopAnimator);
    }
    void Hit() { Note("Hit"); }
    void Say(std::string word) { Note(word); }
    // Notes first and disables second, so the entry holds the clip time at which the animator was
    // stopped. It runs during the animator's own step, which is what makes it a test of stopping
    // halfway through one.
    void StopAnimator() {
        Note("StopAnimator");
        Object().GetBehaviour<Animator>()->SetEnabled(false);
    }

    struct Entry {
        std::string what;
        std::string state;
        // The animator's StateTime at delivery, not at the end of the frame. In a looping clip it
        // keeps growing: the second pass of a 1 s clip through 0.5 is noted as 1.5.
        double stateTime;
    };
    std::vector<Entry> entries;
    std::vector<double> StateTimes() const {
        std::vector<double> out;
        for (const auto& e : entries)
            out.push_back(e.stateTime);
        return out;
    }

  private:
    // Needs an Animator on the same object; Make adds both.
    void Note(std::string what) {
        const auto* animator = Object().GetBehaviour<Animator>();
        entries.push_back({std::move(what), animator->CurrentStateName(), animator->StateTime()});
    }
};

// The default length of 1 s makes a normalized event time equal to its time in seconds, which
// keeps the expected numbers in most tests simple.
AnimatorStateDefinition State(std::string name, double length = 1.0, bool loop = false) {
    AnimatorStateDefinition state;
    state.name = std::move(name);
    state.length = length;
    state.loop = loop;
    return state;
}

// With no conditions and no exit time the result is ready at once, whatever the parameters are;
// the test of states that never settle relies on that.
AnimatorTransitionDefinition Transition(std::string from, std::string to,
                                        std::vector<AnimatorCondition> conditions = {}) {
    AnimatorTransitionDefinition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    return t;
}

// Leaves the conditions empty, so time alone decides. A test that wants both adds conditions to
// the returned value.
AnimatorTransitionDefinition AfterClip(std::string from, std::string to, double exitTime = 1.0) {
    auto t = Transition(std::move(from), std::move(to));
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
}

AnimationEventDefinition At(double time, std::string operation, bool normalized = true,
                            std::vector<std::string> args = {}) {
    return {time, normalized, std::move(operation), std::move(args)};
}

class AnimatorTest : public testing_support::EngineFixture {
  protected:
    // The system is what advances animators. Without it every StateTime would stay at 0, as the
    // last test shows with an engine of its own.
    AnimatorTest() { engine.AddSystem<platform::AnimationSystem>(); }

    // The default state is current as soon as Setup returns, before any engine step. Each call
    // creates a new "Lever" and points recorder at that object's recorder, so a second call would
    // lose sight of the first one.
    Animator& Make(const AnimatorDefinition& definition) {
        auto& object = engine.CreateObject("Lever");
        recorder = &object.AddBehaviour<EventRecorder>();
        auto& animator = object.AddBehaviour<Animator>();
        animator.Setup(definition);
        return animator;
    }

    std::size_t Warnings() const { return log->Texts(LogLevel::Warning).size(); }

    // Null until Make has run.
    EventRecorder* recorder = nullptr;
};

// --- Transitions on parameters -----------------------------------------------------------------

struct ConditionCase {
    // Also the last part of the generated test name, so it may hold only letters, digits and
    // underscores and must be unique within the suite.
    const char* name;
    AnimatorParameterDefinition parameter;
    AnimatorCondition condition;
    // Runs after Setup and before the single step, so what counts is the value it leaves behind.
    std::function<void(Animator&)> set;
    bool moves;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const ConditionCase& c, std::ostream* os) {
    *os << c.name;
}

class AnimatorConditionTest : public AnimatorTest,
                              public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditionTest, TransitionTakenExactlyWhenTheConditionHolds) {
    const auto& c = GetParam();
    AnimatorDefinition d;
    d.parameters = {c.parameter};
    d.states = {State("A"), State("B")};
    // The only transition, with no way back from B, so the state after one step tells directly
    // whether the condition held.
    d.transitions = {Transition("A", "B", {c.condition})};
    auto& animator = Make(d);

    c.set(animator);
    engine.Advance();

    EXPECT_EQ(animator.CurrentStateName(), c.moves ? "B" : "A");
}

using C = AnimatorCondition;
using P = AnimatorParameterDefinition;
// Greater and Less are strict, and the cases sit on both sides of the threshold: with Greater 2,
// the value 3 moves and 2 does not. The "Unset", "StillTrue" and "Default" cases set nothing, so
// they test the parameter's initial value.
INSTANTIATE_TEST_SUITE_P(
    Conditions, AnimatorConditionTest,
    ::testing::Values(
        ConditionCase{"BoolTrueSet", P::Bool("open"), C::IsTrue("open"),
                      [](Animator& a) { a.SetBool("open", true); }, true},
        ConditionCase{"BoolTrueUnset", P::Bool("open"), C::IsTrue("open"), [](Animator&) {}, false},
        ConditionCase{"BoolTrueSetBackBeforeTheStep", P::Bool("open"), C::IsTrue("open"),
                      [](Animator& a) {
                          // Conditions are looked at during the step, not when a value is set, so
                          // this brief true leaves no trace.
                          a.SetBool("open", true);
                          a.SetBool("open", false);
                      },
                      false},
        ConditionCase{"BoolFalseCleared", P::Bool("close", true), C::IsFalse("close"),
                      [](Animator& a) { a.SetBool("close", false); }, true},
        ConditionCase{"BoolFalseStillTrue", P::Bool("close", true), C::IsFalse("close"),
                      [](Animator&) {}, false},
        ConditionCase{"TriggerSet", P::Trigger("Exit"), C::Triggered("Exit"),
                      [](Animator& a) { a.SetTrigger("Exit"); }, true},
        ConditionCase{"TriggerSetThenReset", P::Trigger("Exit"), C::Triggered("Exit"),
                      [](Animator& a) {
                          // A reset withdraws a trigger that no transition has used yet.
                          a.SetTrigger("Exit");
                          a.ResetTrigger("Exit");
                      },
                      false},
        ConditionCase{"IntGreaterAbove", P::Int("n"), C::Greater("n", 2),
                      [](Animator& a) { a.SetInteger("n", 3); }, true},
        ConditionCase{"IntGreaterEqual", P::Int("n"), C::Greater("n", 2),
                      [](Animator& a) { a.SetInteger("n", 2); }, false},
        ConditionCase{"IntLessBelow", P::Int("n"), C::Less("n", 0),
                      [](Animator& a) { a.SetInteger("n", -1); }, true},
        ConditionCase{"IntEquals", P::Int("n"), C::Equals("n", 4),
                      [](Animator& a) { a.SetInteger("n", 4); }, true},
        ConditionCase{"IntEqualsOther", P::Int("n"), C::Equals("n", 4),
                      [](Animator& a) { a.SetInteger("n", 5); }, false},
        ConditionCase{"IntNotEqualDefault", P::Int("n"), C::NotEqual("n", 0), [](Animator&) {},
                      false},
        ConditionCase{"IntNotEqualChanged", P::Int("n"), C::NotEqual("n", 0),
                      [](Animator& a) { a.SetInteger("n", 1); }, true},
        ConditionCase{"FloatGreaterAbove", P::Float("speed"), C::Greater("speed", 0.5),
                      [](Animator& a) { a.SetFloat("speed", 0.75f); }, true},
        ConditionCase{"FloatGreaterAtThreshold", P::Float("speed"), C::Greater("speed", 0.5),
                      [](Animator& a) { a.SetFloat("speed", 0.5f); }, false},
        ConditionCase{"FloatLessBelow", P::Float("speed", 1.0f), C::Less("speed", 0.1),
                      [](Animator& a) { a.SetFloat("speed", 0.05f); }, true},
        ConditionCase{"FloatNotANumberIgnored", P::Float("speed", 1.0f), C::Less("speed", 0.1),
                      [](Animator& a) { a.SetFloat("speed", std::nanf("")); }, false}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return info.param.name; });

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatTakesIt) {
    AnimatorDefinition d;
    d.parameters = {P::Trigger("Exit")};
    auto exit = State("Exit", 0.5);
    // An event at time 0 counts the entries into "Exit". If the trigger stayed set, Idle would go
    // straight back after each 0.5 s clip and the 2 s run below would count several entries.
    exit.events = {At(0.0, "Hit")};
    d.states = {State("Idle"), exit};
    d.transitions = {Transition("Idle", "Exit", {C::Triggered("Exit")}), AfterClip("Exit", "Idle")};
    auto& animator = Make(d);

    animator.SetTrigger("Exit");
    engine.Advance();
    EXPECT_EQ(animator.CurrentStateName(), "Exit");
    // GetBool also reads triggers: true while set, false once a transition has used it.
    EXPECT_FALSE(animator.GetBool("Exit"));

    Run(2.0);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_EQ(recorder->entries.size(), 1u);  // one pass through "Exit", not a loop
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionUsesIt) {
    // Set while the current state has no use for it, it fires once the state that has arrives.
    AnimatorDefinition d;
    d.parameters = {P::Trigger("Driving")};
    d.states = {State("Walk", 1.0), State("Idle"), State("Sit")};
    d.transitions = {AfterClip("Walk", "Idle"),
                     Transition("Idle", "Sit", {C::Triggered("Driving")})};
    auto& animator = Make(d);

    animator.SetTrigger("Driving");
    Run(0.5);
    EXPECT_EQ(animator.CurrentStateName(), "Walk");
    EXPECT_TRUE(animator.GetBool("Driving"));
    // That makes 1.1 s in all: Walk ends at 1.0 s, and the 0.1 s left is enough for Idle to take
    // the waiting trigger.
    Run(0.6);
    EXPECT_EQ(animator.CurrentStateName(), "Sit");
    EXPECT_FALSE(animator.GetBool("Driving"));
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndSkipTheirOwnTarget) {
    AnimatorDefinition d;
    d.parameters = {P::Trigger("Hit"), P::Bool("walk")};
    auto hit = State("Hurt", 0.5);
    hit.events = {At(0.0, "Hit")};
    d.states = {State("Idle"), State("Walk"), hit};
    // Listed before the any-state transition, and both conditions hold in the first step. Ending
    // in "Hurt" shows that any-state transitions win whatever their place in the list.
    d.transitions = {Transition("Idle", "Walk", {C::IsTrue("walk")}),
                     Transition(platform::kAnyState, "Hurt", {C::Triggered("Hit")}),
                     AfterClip("Hurt", "Idle")};
    auto& animator = Make(d);

    animator.SetBool("walk", true);
    animator.SetTrigger("Hit");
    engine.Advance();
    EXPECT_EQ(animator.CurrentStateName(), "Hurt");

    animator.SetTrigger("Hit");  // already there: not taken again, so the trigger stays set
    engine.Advance();
    EXPECT_EQ(recorder->entries.size(), 1u);
    EXPECT_TRUE(animator.GetBool("Hit"));
}

TEST_F(AnimatorTest, StateCanClearTheBoolThatLedToItThroughItsOwnEvent) {
    // The lever: "Pull" starts one pull; the pulled state sets it back on entry and returns after
    // its clip, ready for the next pull.
    AnimatorDefinition d;
    d.parameters = {P::Bool("Pull")};
    auto pulled = State("Pulled", 1.0);
    // "SetBool" is an operation of the Animator itself, called with text arguments; "Hit" counts
    // the pulls. If the bool stayed true, Idle would start another pull as soon as the clip ended.
    pulled.events = {At(0.0, "SetBool", true, {"Pull", "false"}), At(0.0, "Hit")};
    d.states = {State("Idle"), pulled};
    d.transitions = {Transition("Idle", "Pulled", {C::IsTrue("Pull")}),
                     AfterClip("Pulled", "Idle")};
    auto& animator = Make(d);

    animator.SetBool("Pull", true);
    // One pull takes 1 s, so about 2 s remain in which an unwanted second pull would show.
    Run(3.0);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_FALSE(animator.GetBool("Pull"));
    EXPECT_EQ(recorder->entries.size(), 1u);

    animator.SetBool("Pull", true);
    Run(0.5);
    EXPECT_EQ(animator.CurrentStateName(), "Pulled");
    EXPECT_EQ(recorder->entries.size(), 2u);
}

// --- Exit time -----------------------------------------------------------------------------------

TEST_F(AnimatorTest, ExitTimeTransitionWaitsForTheEndOfTheClip) {
    AnimatorDefinition d;
    d.states = {State("Open", 1.0), State("Opened")};
    d.transitions = {AfterClip("Open", "Opened")};
    auto& animator = Make(d);

    // 59/60 s is about 0.983 s, one frame short of the end.
    engine.RunFrames(59);
    EXPECT_EQ(animator.CurrentStateName(), "Open");
    // Sixty frames of 1/60 s add up to a hair under 1 s; that still ends the clip.
    engine.Advance();
    EXPECT_EQ(animator.CurrentStateName(), "Opened");
    EXPECT_NEAR(animator.StateTime(), 0.0, 1e-6);
}

TEST_F(AnimatorTest, LargeStepCarriesTheTimeLeftThroughExitTimeTransitions) {
    AnimatorDefinition d;
    d.states = {State("A", 1.0), State("B", 1.0), State("C", 1.0)};
    d.transitions = {AfterClip("A", "B"), AfterClip("B", "C")};
    auto& animator = Make(d);

    // A uses 1 s and B another, so 0.5 s is left over for C. Time beyond an exit is handed on to
    // the next state, not dropped.
    engine.Advance(2.5);

    EXPECT_EQ(animator.CurrentStateName(), "C");
    EXPECT_NEAR(animator.StateTime(), 0.5, 1e-9);
}

TEST_F(AnimatorTest, ExitTimeWithConditionWaitsForBoth) {
    AnimatorDefinition d;
    d.parameters = {P::Bool("close")};
    d.states = {State("Open", 1.0), State("Closing")};
    // Halfway through the clip, so the exit time and the end of the clip can be told apart.
    auto t = AfterClip("Open", "Closing", 0.5);
    t.conditions = {C::IsTrue("close")};
    d.transitions = {t};
    auto& animator = Make(d);

    // Runs well past the 1 s clip. The exit time is a lower limit, not a single moment: it still
    // counts as reached when the condition comes true later.
    Run(2.0);
    EXPECT_EQ(animator.CurrentStateName(), "Open");  // exit time passed, condition not yet
    animator.SetBool("close", true);
    engine.Advance();
    EXPECT_EQ(animator.CurrentStateName(), "Closing");

    // And the condition alone is not enough before the exit time.
    animator.Play("Open");
    // "Open" starts again from 0 while "close" is still true. At 0.25 s the exit time of 0.5 holds
    // the transition back; at 0.55 s both requirements are met.
    Run(0.25);
    EXPECT_EQ(animator.CurrentStateName(), "Open");
    Run(0.3);
    EXPECT_EQ(animator.CurrentStateName(), "Closing");
}

// --- Clip events ---------------------------------------------------------------------------------

struct EventCase {
    const char* name;
    bool loop;
    double length;
    AnimationEventDefinition event;
    double step;  // seconds a frame
    int frames;
    // Counted from entry into the state and across loops; the number of entries is the exact
    // number of firings expected.
    std::vector<double> firedAt;  // clip times at which the event arrived
};

void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.name;
}

class AnimatorEventTest : public AnimatorTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnimatorEventTest, EventFiresOncePerPassThroughItsTime) {
    const auto& c = GetParam();
    AnimatorDefinition d;
    auto state = State("Clip", c.length, c.loop);
    state.events = {c.event};
    d.states = {state};
    Make(d);

    for (int i = 0; i < c.frames; ++i)
        engine.Advance(c.step);

    const auto times = recorder->StateTimes();
    // Has to stop the test on a mismatch, because the loop below indexes both lists with the same
    // counter.
    ASSERT_EQ(times.size(), c.firedAt.size());
    for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], c.firedAt[i], 1e-6);
}

constexpr double kFrame = 1.0 / 60.0;
// Small and large steps must give the same firings: 192 frames of 1/60 s and one step of 3.2 s
// both pass 0.5, 1.5 and 2.5 but not 3.5. Two steps of 1.25 s reach 2.5 s, so a start event fires
// at 0, 1 and 2 and an end event at 1 and 2. The cases that do not loop run for 3 s on a 1 s clip
// to show that a finished clip does not fire again.
INSTANTIATE_TEST_SUITE_P(
    Events, AnimatorEventTest,
    ::testing::Values(
        EventCase{"OnceSmallSteps", false, 1.0, At(0.5, "Hit"), kFrame, 180, {0.5}},
        EventCase{"OnceOneLargeStep", false, 1.0, At(0.5, "Hit"), 3.0, 1, {0.5}},
        EventCase{"AtTheEndOnlyOnce", false, 1.0, At(1.0, "Hit"), kFrame, 180, {1.0}},
        EventCase{"AtTheStartOnEntry", false, 1.0, At(0.0, "Hit"), kFrame, 60, {0.0}},
        EventCase{"InSeconds", false, 2.0, At(0.5, "Hit", false), kFrame, 60, {0.5}},
        EventCase{"LoopSmallSteps", true, 1.0, At(0.5, "Hit"), kFrame, 192, {0.5, 1.5, 2.5}},
        EventCase{"LoopOneLargeStep", true, 1.0, At(0.5, "Hit"), 3.2, 1, {0.5, 1.5, 2.5}},
        EventCase{"LoopStartEachCycle", true, 1.0, At(0.0, "Hit"), 1.25, 2, {0.0, 1.0, 2.0}},
        EventCase{"LoopEndEachCycle", true, 1.0, At(1.0, "Hit"), 1.25, 2, {1.0, 2.0}},
        EventCase{
            "LoopShortClipLargeStep", true, 0.5, At(0.25, "Hit", false), 1.0, 1, {0.25, 0.75}}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return info.param.name; });

TEST_F(AnimatorTest, EventsReachEveryBehaviourWithTheOperationWithTheirArguments) {
    AnimatorDefinition d;
    auto state = State("Clip", 1.0);
    state.events = {At(0.5, "Say", true, {"dooropen"})};
    d.states = {state};
    Make(d);
    // Added after Setup and still expected to get the event, so the receivers cannot be fixed at
    // Setup.
    auto& second = recorder->Object().AddBehaviour<EventRecorder>();

    Run(1.0);

    ASSERT_EQ(recorder->entries.size(), 1u);
    EXPECT_EQ(recorder->entries[0].what, "dooropen");
    EXPECT_EQ(second.entries.size(), 1u);
}

TEST_F(AnimatorTest, EventWithoutReceiverWarnsOnceAndBadArgumentsAreReported) {
    AnimatorDefinition d;
    // A 0.1 s loop passes its events about ten times in the 1 s run, which gives the warning
    // plenty of chances to repeat.
    auto state = State("Clip", 0.1, true);
    state.events = {At(0.5, "Nobody"), At(0.5, "Say")};  // "Say" wants one argument
    d.states = {state};
    Make(d);

    Run(1.0);

    EXPECT_EQ(log->CountOf("Animator of 'Lever': animation event 'Nobody' of state 'Clip': no "
                           "behaviour of the object has that operation (further ones are not "
                           "logged)"),
              1u);
    EXPECT_TRUE(log->ContainsSubstring("animation event 'Say' on EventRecorder failed"));
}

TEST_F(AnimatorTest, EventThatDisablesTheAnimatorEndsTheStepThere) {
    AnimatorDefinition d;
    auto state = State("Clip", 1.0, true);
    state.events = {At(0.5, "StopAnimator"), At(0.75, "Hit")};
    d.states = {state};
    auto& animator = Make(d);

    // One step that would cover three loops. StopAnimator cuts it at 0.5 s: the remaining 2.5 s
    // are dropped, "Hit" at 0.75 never arrives and the clip stays at 0.5.
    engine.Advance(3.0);

    ASSERT_EQ(recorder->entries.size(), 1u);
    EXPECT_NEAR(animator.StateTime(), 0.5, 1e-9);
}

TEST_F(AnimatorTest, EventThatSetsATriggerTransitionsAtTheEventsTime) {
    AnimatorDefinition d;
    d.parameters = {P::Trigger("Go")};
    auto a = State("A", 1.0);
    a.events = {At(0.25, "SetTrigger", true, {"Go"}), At(0.75, "Hit")};
    d.states = {a, State("B", 1.0)};
    d.transitions = {Transition("A", "B", {C::Triggered("Go")})};
    auto& animator = Make(d);

    // The trigger is set at 0.25 s and the transition is taken there, not at the end of the step,
    // so B receives the remaining 0.75 s.
    engine.Advance(1.0);

    EXPECT_EQ(animator.CurrentStateName(), "B");
    EXPECT_NEAR(animator.StateTime(), 0.75, 1e-9);
    EXPECT_TRUE(recorder->entries.empty());  // A never reached 0.75
}

// --- Freezing ------------------------------------------------------------------------------------

struct FreezeCase {
    const char* name;
    std::function<void(Animator&)> freeze;
    // Has to undo exactly what freeze did, or the final step could not reach B.
    std::function<void(Animator&)> thaw;
};

void PrintTo(const FreezeCase& c, std::ostream* os) {
    *os << c.name;
}

class AnimatorFreezeTest : public AnimatorTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(AnimatorFreezeTest, FrozenAnimatorNeitherAdvancesNorTransitions) {
    const auto& c = GetParam();
    AnimatorDefinition d;
    d.parameters = {P::Bool("open")};
    auto a = State("A", 2.0);
    a.events = {At(0.5, "Hit")};
    d.states = {a, State("B")};
    d.transitions = {Transition("A", "B", {C::IsTrue("open")})};
    auto& animator = Make(d);
    // Stops halfway through the clip and before the event at 0.5 s, so both a moving clock and a
    // stray event would be noticed.
    Run(0.25);
    const double before = animator.StateTime();

    c.freeze(animator);
    // A frozen animator still accepts parameters; the value waits and takes effect in the first
    // step after thaw.
    animator.SetBool("open", true);
    Run(2.0);
    EXPECT_EQ(animator.CurrentStateName(), "A");
    EXPECT_DOUBLE_EQ(animator.StateTime(), before);
    EXPECT_TRUE(recorder->entries.empty());

    c.thaw(animator);
    engine.Advance();
    EXPECT_EQ(animator.CurrentStateName(), "B");
}

INSTANTIATE_TEST_SUITE_P(
    Freezing, AnimatorFreezeTest,
    ::testing::Values(FreezeCase{"Disabled", [](Animator& a) { a.SetEnabled(false); },
                                 [](Animator& a) { a.SetEnabled(true); }},
                      FreezeCase{"ObjectInactive", [](Animator& a) { a.Object().SetActive(false); },
                                 [](Animator& a) { a.Object().SetActive(true); }},
                      FreezeCase{"TimeScaleZero",
                                 [](Animator& a) { a.GetEngine().SetTimeScale(0.0); },
                                 [](Animator& a) { a.GetEngine().SetTimeScale(1.0); }}),
    [](const ::testing::TestParamInfo<FreezeCase>& info) { return info.param.name; });

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTheGameIsPausedAndScaledOneFollowsTheScale) {
    AnimatorDefinition d;
    d.states = {State("Spin", 10.0)};
    auto& scaled = Make(d);
    auto& menu = engine.CreateObject("Menu").AddBehaviour<Animator>();
    menu.unscaledTime = true;
    menu.Setup(d);

    engine.SetTimeScale(0.0);
    // The step is given in unscaled seconds. At scale 0 only the menu's animator gains 1 s; the
    // next step at scale 0.5 adds 0.5 s to the scaled one and a full second to the menu's.
    engine.Advance(1.0);
    EXPECT_DOUBLE_EQ(scaled.StateTime(), 0.0);
    EXPECT_DOUBLE_EQ(menu.StateTime(), 1.0);

    engine.SetTimeScale(0.5);
    engine.Advance(1.0);
    EXPECT_DOUBLE_EQ(scaled.StateTime(), 0.5);
    EXPECT_DOUBLE_EQ(menu.StateTime(), 2.0);
}

// --- Parameters by unknown names, faulty definitions
// ----------------------------------------------

TEST_F(AnimatorTest, UnknownOrMistypedParameterWarnsOncePerNameAndChangesNothing) {
    AnimatorDefinition d;
    d.parameters = {P::Bool("open")};
    d.states = {State("A")};
    auto& animator = Make(d);

    // Parameter names are case-sensitive, so "Open" is unknown although "open" exists.
    animator.SetBool("Open", true);
    animator.SetBool("Open", true);
    EXPECT_FALSE(animator.GetBool("Open"));
    animator.SetTrigger("Exit");
    animator.SetTrigger("open");  // a bool, not a trigger
    animator.SetTrigger("open");
    EXPECT_EQ(animator.GetInteger("open"), 0);  // mistyped read: same name, already warned

    EXPECT_FALSE(animator.GetBool("open"));
    // Seven misuses leave three warnings, one per name in order of first use. Reads and writes
    // share the same record of names already warned about.
    EXPECT_THAT(log->Texts(LogLevel::Warning),
                ::testing::ElementsAre(
                    "Animator of 'Lever': no parameter 'Open' (further uses are not logged)",
                    "Animator of 'Lever': no parameter 'Exit' (further uses are not logged)",
                    "Animator of 'Lever': parameter 'open' is a bool; SetTrigger does not apply "
                    "(further uses are not logged)"));
}

TEST_F(AnimatorTest, FaultyPartsOfADefinitionAreLeftOutAndTheRestWorks) {
    AnimatorDefinition d;
    d.parameters = {P::Bool("open"), P::Int("open"), P::Int("count")};
    auto bad = State("Bad", -1.0, true);
    bad.events = {At(2.0, "Hit", false)};  // outside its clip
    d.states = {State("A"), State("B"), State("A"), bad};
    d.transitions = {Transition("A", "Nowhere"), Transition("A", "B", {C::IsTrue("missing")}),
                     Transition("A", "B", {C::Greater("open", 1)}),
                     Transition("A", "B", {C::IsTrue("count")}),
                     Transition("A", "B", {C::Equals("count", 2)})};
    d.defaultState = "Missing";
    auto& animator = Make(d);

    // One error each for the second "open", the negative length, the event outside its clip, the
    // second "A", the unknown target, the unknown parameter, Greater on a bool, IsTrue on an int,
    // and the unknown default state. Greater on "open" is an error because the first declaration,
    // the bool, is the one kept.
    EXPECT_EQ(log->Texts(LogLevel::Error).size(), 9u);
    // With the default state unknown, the first state is used.
    EXPECT_EQ(animator.CurrentStateName(), "A");
    animator.SetInteger("count", 2);
    engine.Advance();
    EXPECT_EQ(animator.CurrentStateName(), "B");
}

TEST_F(AnimatorTest, StatesThatNeverSettleAreCutOffWithAWarning) {
    AnimatorDefinition d;
    // Two empty clips joined by unconditional transitions would swap for ever within a single
    // step; the limit of 64 is what lets Advance return.
    d.states = {State("A", 0.0), State("B", 0.0)};
    d.transitions = {Transition("A", "B"), Transition("B", "A")};
    auto& animator = Make(d);

    engine.Advance();
    engine.Advance();

    // Both steps reach the limit, but the warning is logged once.
    EXPECT_EQ(log->CountOf("Animator of 'Lever': more than 64 transitions in one step; the rest "
                           "wait for the next step"),
              1u);
    EXPECT_FALSE(animator.CurrentStateName().empty());
}

TEST_F(AnimatorTest, AnimatorWithoutStatesAnswersQuietly) {
    // An empty definition is allowed: the state name is empty and there is no warning, unlike a
    // definition that names a missing default state.
    auto& animator = Make({});
    Run(1.0);
    EXPECT_EQ(animator.CurrentStateName(), "");
    EXPECT_EQ(Warnings(), 0u);
}

// --- Keyed motion --------------------------------------------------------------------------------

TEST_F(AnimatorTest, ClipKeysMoveTheObjectAndObjectsBelowIt) {
    AnimatorDefinition d;
    auto open = State("Open", 1.0);
    // Each track names its target, then lists position keys and rotation keys as pairs of time and
    // value; either list may be empty. The first track moves the animator's own object, and "Arm"
    // is looked up below it.
    open.tracks = {{"", {{0.0, {0, 0, 0}}, {1.0, {0, 2, 0}}}, {}},
                   {"Arm",
                    {},
                    {{0.0, platform::FromEulerDegrees({0, 0, 0})},
                     {1.0, platform::FromEulerDegrees({60, 0, 0})}}},
                   {"Missing", {{0.0, {1, 1, 1}}}, {}}};
    d.states = {open};
    auto& animator = Make(d);
    // Created after Setup, so the track's target must be looked up later than that.
    auto& arm = engine.CreateObject("Arm", &animator.Object());

    engine.Advance(0.5);
    // Halfway between the keys at 0 and 1 s: height 0 to 2 gives 1, and the arm's 0 to 60 degrees
    // gives 30. The angle gets a wider tolerance because it passes through a rotation and back in
    // single precision.
    EXPECT_NEAR(animator.GetTransform().LocalPosition().y, 1.0f, 1e-5f);
    EXPECT_NEAR(platform::ToEulerDegrees(arm.GetTransform().LocalRotation()).x, 30.0f, 1e-3f);

    Run(2.0);  // a clip that does not loop holds its last key
    EXPECT_NEAR(animator.GetTransform().LocalPosition().y, 2.0f, 1e-5f);
    EXPECT_NEAR(platform::ToEulerDegrees(arm.GetTransform().LocalRotation()).x, 60.0f, 1e-3f);
    EXPECT_EQ(log->CountOf("Animator of 'Lever': no object 'Missing' below the animator for a "
                           "track of state 'Open' (further ones are not logged)"),
              1u);
}

TEST_F(AnimatorTest, ParametersCanBeSetByOperationName) {
    AnimatorDefinition d;
    d.parameters = {P::Bool("dooropen"), P::Int("gear")};
    d.states = {State("A")};
    auto& animator = Make(d);

    // Arguments arrive as text and are converted to the parameter's type, the same form that clip
    // events use.
    const std::vector<std::string> open{"dooropen", "true"};
    const std::vector<std::string> gear{"gear", "3"};
    EXPECT_TRUE(animator.Invoke("SetBool", open));
    EXPECT_TRUE(animator.Invoke("SetInteger", gear));

    EXPECT_TRUE(animator.GetBool("dooropen"));
    EXPECT_EQ(animator.GetInteger("gear"), 3);
}

TEST_F(AnimatorTest, AnimatorWithoutTheSystemWarnsThatItWillNotAdvance) {
    // A separate engine, because the fixture's constructor has already added the AnimationSystem
    // to its own. It needs its own log sink for the same reason.
    platform::Engine bare;
    auto sink = std::make_shared<platform::CapturingLogSink>();
    bare.GetLog().AddSink(sink);
    auto& animator = bare.CreateObject("Gate").AddBehaviour<Animator>();
    animator.Setup({{}, {State("A")}, {}, {}});
    bare.RunFrames(3);
    EXPECT_TRUE(sink->Contains(
        "Animator of 'Gate': the engine has no AnimationSystem; this animator never advances"));
    EXPECT_DOUBLE_EQ(animator.StateTime(), 0.0);
}

}  // namespace
