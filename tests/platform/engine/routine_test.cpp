// Delayed routines: when each kind of wait resumes, how routines end, and what happens when they
// misbehave.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "platform/engine/routine.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using platform::Engine;
using platform::NextFrame;
using platform::Routine;
using platform::RoutineHandle;
using platform::WaitRealSeconds;
using platform::WaitSeconds;
using platform::WaitUntil;
using testing::ElementsAreArray;
using testing_support::EventLog;
using testing_support::RecordingBehaviour;

using Routines = testing_support::EngineFixture;

// Coroutines take what they use by value or pointer: their frames outlive the caller.
Routine AfterScaled(double seconds, const Engine* engine, std::int64_t* resumedAt) {
    // Scaled time follows the engine's time scale, so this wait takes longer at half speed and
    // does not end while paused.
    co_await WaitSeconds(seconds);
    *resumedAt = engine->GetTime().frameCount;
}
Routine AfterReal(double seconds, const Engine* engine, std::int64_t* resumedAt) {
    // Real time ignores the time scale: one second takes 60 frames at normal speed, at half speed
    // and when paused.
    co_await WaitRealSeconds(seconds);
    *resumedAt = engine->GetTime().frameCount;
}
// The unused double keeps the signature equal to that of the timed routines, so that a pointer to
// this function fits Case::make.
Routine AfterNextFrame(double, const Engine* engine, std::int64_t* resumedAt) {
    co_await NextFrame();
    *resumedAt = engine->GetTime().frameCount;
}
Routine UntilFrameFive(double, const Engine* engine, std::int64_t* resumedAt) {
    // The condition depends on the frame count alone, so it comes true in frame 5 even when scaled
    // time stands still.
    co_await WaitUntil([engine] { return engine->GetTime().frameCount >= 5; });
    *resumedAt = engine->GetTime().frameCount;
}

TEST_F(Routines, EachWaitResumesOnItsFrame) {
    struct Case {
        const char* name;
        Routine (*make)(double, const Engine*, std::int64_t*);
        double seconds;
        double timeScale;
        std::int64_t expectedFrame;  // 0: not within 300 frames
    };
    // The numbers follow from 60 frames to a real second. At scale 0.5 a frame adds half as much
    // scaled time, so 1 s takes 120 frames; at scale 2 it takes 30. A wait of 0 s still gives up
    // the current frame and resumes in frame 1.
    const Case cases[] = {
        {"scaled 1 s", AfterScaled, 1.0, 1.0, 60},
        {"scaled 0 s waits for the next frame", AfterScaled, 0.0, 1.0, 1},
        {"scaled 1 s at half speed", AfterScaled, 1.0, 0.5, 120},
        {"scaled 1 s at double speed", AfterScaled, 1.0, 2.0, 30},
        {"scaled, paused", AfterScaled, 1.0, 0.0, 0},
        {"real 1 s", AfterReal, 1.0, 1.0, 60},
        {"real 1 s at half speed", AfterReal, 1.0, 0.5, 60},
        {"real 1 s, paused", AfterReal, 1.0, 0.0, 60},
        {"next frame", AfterNextFrame, 0.0, 1.0, 1},
        {"next frame, paused", AfterNextFrame, 0.0, 0.0, 1},
        {"until a condition", UntilFrameFive, 0.0, 1.0, 5},
        {"until a condition, paused", UntilFrameFive, 0.0, 0.0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case starts the frame count at 0 and keeps one case's time scale
        // out of the next.
        Engine fresh;
        fresh.SetTimeScale(c.timeScale);
        auto& owner = fresh.CreateObject("owner").AddBehaviour<RecordingBehaviour>(events, "o");
        std::int64_t resumedAt = 0;
        EXPECT_TRUE(owner.StartRoutine(c.make(c.seconds, &fresh, &resumedAt)));
        EXPECT_EQ(resumedAt, 0);  // ran up to its wait only
        // Stops at the first resume. Zero can stand for "not resumed" because the earliest
        // possible resume is in frame 1.
        for (int i = 0; i < 300 && resumedAt == 0; ++i)
            fresh.Advance();
        EXPECT_EQ(resumedAt, c.expectedFrame);
    }
}

// The increment comes after the wait, so the count is the number of resumes, and starting the
// routine adds nothing. The int must outlive the routine.
Routine CountFrames(int* count) {
    for (;;) {
        co_await NextFrame();
        ++*count;
    }
}

TEST_F(Routines, ARoutineStartedDuringAFrameFirstResumesInTheNext) {
    auto& a = MakeRecorder("a");
    int count = 0;
    a.Once("OnFrame",
           [&count](RecordingBehaviour& self) { (void)self.StartRoutine(CountFrames(&count)); });
    Frames(1);
    // The routine was started inside frame 1 and already waits for a next frame, so frame 1 does
    // not count; the three frames after it do.
    EXPECT_EQ(count, 0);
    Frames(3);
    EXPECT_EQ(count, 3);
}

TEST_F(Routines, DeactivatingTheObjectEndsItsRoutinesForGood) {
    auto& a = MakeRecorder("a");
    int count = 0;
    (void)a.StartRoutine(CountFrames(&count));
    Frames(2);
    a.Object().SetActive(false);
    Frames(2);
    a.Object().SetActive(true);
    Frames(2);
    // Only the two frames before the deactivation count. Activating the object again does not
    // bring the routine back.
    EXPECT_EQ(count, 2);
}

TEST_F(Routines, DeactivatingAParentEndsTheRoutinesBelowIt) {
    auto& parent = engine.CreateObject("parent");
    auto& child = MakeRecorder("child", &parent);
    int count = 0;
    (void)child.StartRoutine(CountFrames(&count));
    Frames(1);
    // No frame runs between off and on, so the routine could not have been ended by a check of the
    // active state at the next frame. The deactivation itself has to end it.
    parent.SetActive(false);
    parent.SetActive(true);
    Frames(2);
    EXPECT_EQ(count, 1);
}

TEST_F(Routines, DisablingTheBehaviourAloneLetsThemRun) {
    auto& a = MakeRecorder("a");
    int count = 0;
    (void)a.StartRoutine(CountFrames(&count));
    // Unlike deactivating the object, switching off the behaviour leaves its routines running, so
    // all three frames are counted.
    a.SetEnabled(false);
    Frames(3);
    EXPECT_EQ(count, 3);
}

TEST_F(Routines, DestroyingEndsThemAtTheEndOfTheFrame) {
    auto& a = MakeRecorder("a");
    int count = 0;
    (void)a.StartRoutine(CountFrames(&count));
    Frames(1);
    a.Object().Destroy();
    Frames(1);  // still resumed in the frame the destroy was asked in
    Frames(2);
    EXPECT_EQ(count, 2);
}

TEST_F(Routines, DestroyingTheBehaviourAloneEndsThem) {
    auto& object = engine.CreateObject("a");
    auto& a = RecorderOn(object);
    int count = 0;
    (void)a.StartRoutine(CountFrames(&count));
    engine.Destroy(a);
    Frames(3);
    // The destroy was asked for before any frame had run, and the routine is still resumed once in
    // the frame that carries it out.
    EXPECT_EQ(count, 1);
}

TEST_F(Routines, StopRoutineAndStopAllRoutines) {
    auto& a = MakeRecorder("a");
    int first = 0;
    int second = 0;
    int third = 0;
    const RoutineHandle handle = a.StartRoutine(CountFrames(&first));
    (void)a.StartRoutine(CountFrames(&second));
    Frames(1);
    a.StopRoutine(handle);
    a.StopRoutine(handle);  // twice is harmless
    Frames(1);
    a.StopAllRoutines();
    (void)a.StartRoutine(CountFrames(&third));  // after StopAll: unaffected
    Frames(2);
    // The first routine counts frame 1, the second counts frames 1 and 2, and the third, started
    // after the stop, counts frames 3 and 4.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(third, 2);
}

// Its routines end themselves from inside their own body, where the coroutine frame is still
// executing and so cannot be freed on the spot. They are member coroutines that use this, so the
// behaviour must outlive their frames. ranOnAfterStop tells whether the code after the stop still
// ran.
class SelfStopper : public platform::Behaviour {
  public:
    Routine StopAfterTwo() {
        for (;;) {
            co_await NextFrame();
            if (++count == 2) {
                StopRoutine(handle);
                ++ranOnAfterStop;  // the rest of this step still runs...
            }
        }
    }
    // Ends the routine through its object instead of through a handle, so handle stays unused
    // here.
    Routine DeactivateAfterTwo() {
        for (;;) {
            co_await NextFrame();
            if (++count == 2) {
                Object().SetActive(false);
                ++ranOnAfterStop;
            }
        }
    }
    RoutineHandle handle;
    int count = 0;
    int ranOnAfterStop = 0;
};

TEST_F(Routines, ARoutineThatStopsItselfEndsAtItsNextWait) {
    auto& s = engine.CreateObject("s").AddBehaviour<SelfStopper>();
    // StartRoutine runs the body up to its first wait before it returns the handle. The body reads
    // handle no earlier than its second resume, so assigning it afterwards is in time.
    s.handle = s.StartRoutine(s.StopAfterTwo());
    Frames(5);
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(s.ranOnAfterStop, 1);  // ...but it is never resumed again
}

TEST_F(Routines, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    auto& s = engine.CreateObject("s").AddBehaviour<SelfStopper>();
    (void)s.StartRoutine(s.DeactivateAfterTwo());
    Frames(3);
    // Activating the object again gives the routine three more frames in which it could wrongly go
    // on; the count must still be 2.
    s.Object().SetActive(true);
    Frames(3);
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(s.ranOnAfterStop, 1);
}

// The counter is bumped before the wait, so a value of 1 shows that the body was started once and
// not run again after its exception.
Routine ThrowAfterAFrame(int* before) {
    ++*before;
    co_await NextFrame();
    throw std::runtime_error("routine broke");
}
// The co_return is not reached, but it makes this function a coroutine. Without it, 42 would be
// thrown straight out of the call in the test. An int also carries no message text, unlike the
// std::runtime_error cases.
Routine ThrowAtOnce() {
    throw 42;
    co_return;
}
// Here the exception comes out of the condition given to the wait, not out of the routine's own
// body.
Routine ThrowingCondition() {
    co_await WaitUntil([]() -> bool { throw std::runtime_error("condition broke"); });
}

TEST_F(Routines, ExceptionsAreLoggedAndEndOnlyTheirRoutine) {
    auto& a = MakeRecorder("a");
    int before = 0;
    int others = 0;
    (void)a.StartRoutine(ThrowAfterAFrame(&before));
    (void)a.StartRoutine(ThrowAtOnce());
    (void)a.StartRoutine(ThrowingCondition());
    (void)a.StartRoutine(CountFrames(&others));
    Frames(3);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(others, 3);
    EXPECT_TRUE(Logged(platform::LogLevel::Error,
                       "exception in a routine of RecordingBehaviour of 'a': routine broke"));
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "exception in a routine of RecordingBehaviour"));
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "condition broke"));
    EXPECT_EQ(Errors(), 3u);  // each once: the broken routines are not resumed again
}

// Calling a coroutine builds a Routine but does not run its body. ran therefore stays false until
// something starts the routine, and a refused start must leave it that way.
Routine MustNotRun(bool* ran) {
    *ran = true;
    co_return;
}

TEST_F(Routines, StartingWhereNoRoutineCanRunIsALoggedNoOp) {
    struct Case {
        const char* name;
        // Each lambda spells out its return type because a deduced one would drop the reference
        // and try to return a copy of the behaviour.
        std::function<RecordingBehaviour&()> setUp;
        const char* warning;
    };
    // The cases share one engine and one log, so the objects have different names. The closing
    // quote in "of 'doomed' is" also keeps that warning apart from the one for 'doomed behaviour'.
    const Case cases[] = {
        {"inactive object",
         [this]() -> RecordingBehaviour& {
             auto& b = MakeRecorder("inactive");
             b.Object().SetActive(false);
             return b;
         },
         "'inactive' is inactive"},
        {"inactive parent",
         [this]() -> RecordingBehaviour& {
             auto& parent = engine.CreateObject("parent");
             parent.SetActive(false);
             // The child itself is not switched off; an inactive parent is enough to refuse the
             // start, and the warning gives the whole path.
             return MakeRecorder("child", &parent);
         },
         "'parent/child' is inactive"},
        {"object being destroyed",
         [this]() -> RecordingBehaviour& {
             auto& b = MakeRecorder("doomed");
             // Destroy takes effect at the end of a frame, so the returned reference is still
             // valid when StartRoutine is called. Running a frame before that would leave it
             // dangling.
             b.Object().Destroy();
             return b;
         },
         "of 'doomed' is being destroyed"},
        {"behaviour being destroyed",
         [this]() -> RecordingBehaviour& {
             auto& b = MakeRecorder("doomed behaviour");
             engine.Destroy(b);
             return b;
         },
         "of 'doomed behaviour' is being destroyed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingBehaviour& b = c.setUp();
        bool ran = false;
        EXPECT_FALSE(b.StartRoutine(MustNotRun(&ran)));
        EXPECT_FALSE(ran);
        EXPECT_TRUE(Logged(platform::LogLevel::Warning, c.warning));
    }
    Frames(1);
}

TEST_F(Routines, StartingFromTheHooksOfADestroyIsALoggedNoOp) {
    auto& a = MakeRecorder("a");
    bool ran = false;
    // Both hooks run while the frame below carries out the destroy, so the start is refused at a
    // point where the behaviour still exists but is on its way out.
    a.Once("OnDisable",
           [&ran](RecordingBehaviour& self) { EXPECT_FALSE(self.StartRoutine(MustNotRun(&ran))); });
    a.Once("OnDestroy",
           [&ran](RecordingBehaviour& self) { EXPECT_FALSE(self.StartRoutine(MustNotRun(&ran))); });
    a.Object().Destroy();
    Frames(1);
    EXPECT_FALSE(ran);
}

TEST_F(Routines, StartingInsideAnOpenBatchIsRefusedButOnCreateMayStartThem) {
    int count = 0;
    {
        // Hooks of objects made in the batch are held back until this variable goes out of scope.
        // That is why the OnCreate action can still be set after MakeRecorder, and why a start
        // before then is refused.
        auto batch = engine.BeginBatch();
        auto& a = MakeRecorder("a");
        EXPECT_FALSE(a.StartRoutine(CountFrames(&count)));
        a.Once("OnCreate", [&count](RecordingBehaviour& self) {
            EXPECT_TRUE(self.StartRoutine(CountFrames(&count)));
        });
    }
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "start it from OnCreate or later"));
    Frames(2);
    // Both attempts share the counter: 2 means that only the routine from OnCreate ran, while 4
    // would mean that the refused one had run as well.
    EXPECT_EQ(count, 2);
}

// A local of a routine that touches its owner when the routine's frame is freed.
struct TouchOwnerOnExit {
    RecordingBehaviour* owner;
    EventLog* events;
    // Reads the label through the pointer, so the owner must still be alive when the coroutine
    // frame is destroyed.
    ~TouchOwnerOnExit() { events->push_back("frame freed; owner " + owner->Label()); }
};
// The guard lives in the coroutine frame and the loop has no exit, so its destructor runs when the
// frame is destroyed from outside.
Routine HoldOwner(RecordingBehaviour* owner, EventLog* events) {
    TouchOwnerOnExit guard{owner, events};
    for (;;)
        co_await NextFrame();
}

TEST_F(Routines, ARoutineFrameIsFreedBeforeItsOwner) {
    auto& a = MakeRecorder("a");
    (void)a.StartRoutine(HoldOwner(&a, &events));
    Frames(1);
    a.Object().Destroy();
    Frames(1);
    // The matcher ignores order. That the frame went before its owner rests on the label having
    // been read from a living owner.
    EXPECT_THAT(testing_support::Lifecycle(events),
                testing::IsSupersetOf({"a:OnDestroy", "frame freed; owner a"}));
}

// Steps: routines awaited by a routine. Each records the frame it reached each point in.
using Marks = std::vector<std::pair<std::string, std::int64_t>>;
void Mark(Marks* marks, const Engine* engine, std::string what) {
    marks->emplace_back(std::move(what), engine->GetTime().frameCount);
}
Routine InnerStep(const Engine* engine, Marks* marks) {
    Mark(marks, engine, "inner begins");
    co_await WaitSeconds(1.0);
    Mark(marks, engine, "inner ends");
}
Routine OuterStep(const Engine* engine, Marks* marks) {
    Mark(marks, engine, "outer begins");
    co_await NextFrame();
    // The step is kept in a local, so its frame belongs to this routine's frame and lives for as
    // long as the wait on it.
    Routine inner = InnerStep(engine, marks);
    co_await inner;
    Mark(marks, engine, "outer ends");
}
// Finishes without suspending, so awaiting it must hand control straight back: "quick step" and
// "outer begins" both carry frame 0.
Routine StepThatNeverWaits(const Engine* engine, Marks* marks) {
    Mark(marks, engine, "quick step");
    co_return;
}
// OuterStep waits one frame, then its inner step waits 1 s, which is 60 frames: 1 + 60 = 61. Both
// steps finish in frame 61 and this routine goes on in that same frame; its own wait then ends in
// frame 62.
Routine WithSteps(const Engine* engine, Marks* marks) {
    Routine quick = StepThatNeverWaits(engine, marks);
    co_await quick;
    Routine outer = OuterStep(engine, marks);
    co_await outer;
    Mark(marks, engine, "routine goes on");
    co_await NextFrame();
    Mark(marks, engine, "routine ends");
}

TEST_F(Routines, StepsRunAtOnceWaitAsTheRoutineAndHandBackInTheSameFrame) {
    auto& a = MakeRecorder("a");
    Marks marks;
    (void)a.StartRoutine(WithSteps(&engine, &marks));
    Frames(70);
    EXPECT_THAT(marks, ElementsAreArray(Marks{{"quick step", 0},
                                              {"outer begins", 0},
                                              {"inner begins", 1},
                                              {"inner ends", 61},
                                              {"outer ends", 61},
                                              {"routine goes on", 61},
                                              {"routine ends", 62}}));
}

// Throws after a wait, so the exception arises during a later resume and has to be carried over to
// the routine that awaits this step.
Routine BrokenStep() {
    co_await NextFrame();
    throw std::runtime_error("step broke");
}
Routine CatchingAStep(std::string* caught) {
    try {
        Routine step = BrokenStep();
        co_await step;
    } catch (const std::runtime_error& e) {
        *caught = e.what();
    }
    // Waiting once more after the catch shows that the routine can still be suspended and resumed
    // as usual.
    co_await NextFrame();
    *caught += ", then went on";
}
Routine NotCatchingAStep(bool* afterStep) {
    Routine step = BrokenStep();
    co_await step;
    *afterStep = true;
}

TEST_F(Routines, AStepsExceptionIsThrownAgainFromTheAwait) {
    auto& a = MakeRecorder("a");
    std::string caught;
    bool afterStep = false;
    (void)a.StartRoutine(CatchingAStep(&caught));
    (void)a.StartRoutine(NotCatchingAStep(&afterStep));
    Frames(5);
    EXPECT_EQ(caught, "step broke, then went on");
    EXPECT_FALSE(afterStep);
    EXPECT_TRUE(Logged(platform::LogLevel::Error,
                       "exception in a routine of RecordingBehaviour of 'a': step broke"));
    // One error for two broken steps: the exception that was caught is not logged, only the one
    // that left its routine.
    EXPECT_EQ(Errors(), 1u);
}

// Notes in the log when the frame holding it is freed. The log it points to must outlive that
// frame.
struct NoteOnExit {
    EventLog* events;
    const char* what;
    ~NoteOnExit() { events->push_back(what); }
};
Routine WaitingStep(EventLog* events) {
    NoteOnExit guard{events, "step freed"};
    for (;;)
        co_await NextFrame();
}
// Locals are destroyed in reverse order, so step, declared after guard, goes first. That gives
// "step freed" before "routine freed".
Routine AwaitingForever(EventLog* events) {
    NoteOnExit guard{events, "routine freed"};
    Routine step = WaitingStep(events);
    co_await step;
}

TEST_F(Routines, EndingARoutineFreesTheStepItWaitsIn) {
    auto& a = MakeRecorder("a");
    // A local log, apart from the fixture's events, so that hook entries do not mix in. The
    // routine writes to it as it is freed, so it has to be gone before this test returns.
    EventLog freed;
    (void)a.StartRoutine(AwaitingForever(&freed));
    Frames(3);
    EXPECT_TRUE(freed.empty());
    a.StopAllRoutines();
    // The log is read after one more frame, so the test does not settle whether the frames are
    // freed inside the stop or a little later.
    Frames(1);
    EXPECT_THAT(freed, ElementsAreArray({"step freed", "routine freed"}));
}

}  // namespace
