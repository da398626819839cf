// Scheduled operations: due time, cancelling, and what happens to them when their behaviour is
// deactivated or destroyed.

#include <gmock/gmock.h>

#include "tests/support/engine_fixture.hpp"

namespace {

using testing::ElementsAreArray;
using testing_support::EventLog;
using testing_support::RecordingBehaviour;

using Scheduling = testing_support::EngineFixture;

// The frame in which `a` pings, counted from now; 0 if not within `limit` frames.
int FrameOfPing(platform::Engine& engine, const EventLog& events, int limit) {
    // Each round compares the count on both sides of one Advance, so pings already in the log do
    // not matter. The frames it runs are spent: after a result of 600 the caller's engine is 600
    // frames further on.
    for (int frame = 1; frame <= limit; ++frame) {
        const auto before = std::count(events.begin(), events.end(), "a:Ping");
        engine.Advance();
        if (std::count(events.begin(), events.end(), "a:Ping") > before)
            return frame;
    }
    return 0;
}

// 10 s at 60 frames a second is 600 frames. Since 1/60 has no exact binary form, the summed frame
// times must not let rounding push the ping to frame 601. The limit of 700 leaves room to tell a
// late ping from a missing one.
TEST_F(Scheduling, TenSecondsAtSixtyFramesASecondEndsOnFrame600) {
    auto& a = MakeRecorder("a");
    a.Schedule("Ping", 10.0);
    EXPECT_EQ(FrameOfPing(engine, events, 700), 600);
    // Another full delay passes, which would show a repeat if the operation stayed scheduled.
    Frames(600);
    EXPECT_EQ(std::count(events.begin(), events.end(), "a:Ping"), 1);  // once
}

// The request is made during frame 1, so the 600 frames are counted from there and not from the
// start of the engine.
TEST_F(Scheduling, TheDelayCountsFromWhenItWasAsked) {
    auto& a = MakeRecorder("a");
    a.Once("OnFrame", [](RecordingBehaviour& self) { self.Schedule("Ping", 10.0); });
    Frames(1);
    EXPECT_EQ(FrameOfPing(engine, events, 700), 600);  // frame 601 counted from the start
}

// Both requests carry the same name and both must run, giving two pings: a second Schedule adds to
// the first instead of replacing it.
TEST_F(Scheduling, ZeroOrNegativeDelaysRunInTheNextFramePass) {
    auto& a = MakeRecorder("a");
    a.Schedule("Ping", 0.0);
    a.Schedule("Ping", -3.0);
    Frames(1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "a:Ping"), 2);
}

TEST_F(Scheduling, IsScheduledUntilItRunsOrIsCancelled) {
    auto& a = MakeRecorder("a");
    EXPECT_FALSE(a.IsScheduled("Ping"));
    a.Schedule("Ping", 0.5);
    EXPECT_TRUE(a.IsScheduled("Ping"));
    EXPECT_FALSE(a.IsScheduled("Say"));
    // The entry is already gone while the operation runs, which lets an operation schedule itself
    // again without being mistaken for the old request.
    a.When("Ping", [](RecordingBehaviour& self) { EXPECT_FALSE(self.IsScheduled("Ping")); });
    Run(0.5);
    EXPECT_FALSE(a.IsScheduled("Ping"));

    a.Schedule("Ping", 0.5);
    a.CancelScheduled("Ping");
    EXPECT_FALSE(a.IsScheduled("Ping"));
    Run(1.0);
    // The one ping is from the first round; the cancelled request adds none although its time has
    // passed.
    EXPECT_EQ(std::count(events.begin(), events.end(), "a:Ping"), 1);
}

TEST_F(Scheduling, CancelOnlyTouchesItsOwnBehaviourAndName) {
    auto& a = MakeRecorder("a");
    auto& b = MakeRecorder("b");
    a.Schedule("Ping", 0.1);
    b.Schedule("Ping", 0.1);
    a.Schedule("Say", 0.1);  // needs an argument: runs, and is logged as a failure
    a.CancelScheduled("Ping");
    Run(0.2);
    EXPECT_THAT(events, testing::Contains("b:Ping"));
    EXPECT_THAT(events, testing::Not(testing::Contains("a:Ping")));
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "RecordingBehaviour.Say of 'a'"));
    // Two requests under one name are pending here, and CancelAllScheduled has to drop both.
    a.Schedule("Ping", 0.1);
    a.Schedule("Ping", 0.2);
    a.CancelAllScheduled();
    Run(0.5);
    EXPECT_THAT(events, testing::Not(testing::Contains("a:Ping")));
}

// Both operations fall due in the same frame and `a` asked first, so its ping runs while that of
// `b` is due but not yet run. A cancel must still reach it there.
TEST_F(Scheduling, CancellingAnOperationDueInTheSamePassStopsIt) {
    auto& a = MakeRecorder("a");
    auto& b = MakeRecorder("b");
    a.Schedule("Ping", 0.1);
    b.Schedule("Ping", 0.1);
    a.When("Ping", [&b](RecordingBehaviour&) { b.CancelScheduled("Ping"); });
    Run(0.2);
    EXPECT_THAT(events, testing::Contains("a:Ping"));
    EXPECT_THAT(events, testing::Not(testing::Contains("b:Ping")));
}

TEST_F(Scheduling, DueOperationsRunByDueTimeThenByOrderAsked) {
    auto& a = MakeRecorder("a");
    auto& b = MakeRecorder("b");
    b.Schedule("Ping", 0.02);
    a.Schedule("Say", 0.01);  // fails for want of an argument, but runs first
    a.Schedule("Ping", 0.02);
    // One long frame of 0.05 s covers all the due times, so the order comes from sorting and not
    // from the operations falling into different frames. At 0.02 s `b` asked before `a`, so it
    // pings first.
    engine.Advance(0.05);
    EXPECT_THAT(testing_support::Lifecycle(events), testing::IsSupersetOf({"b:Ping", "a:Ping"}));
    auto pos = [&](const char* e) { return std::find(events.begin(), events.end(), e); };
    EXPECT_LT(pos("b:Ping"), pos("a:Ping"));
}

// A zero delay asked from within the pass waits for the next frame. If it ran in the same pass,
// this operation would keep that pass going forever; instead three frames give three pings.
TEST_F(Scheduling, RescheduledFromInsideItselfRunsInTheNextFrame) {
    auto& a = MakeRecorder("a");
    a.When("Ping", [](RecordingBehaviour& self) { self.Schedule("Ping", 0.0); });
    a.Schedule("Ping", 0.0);
    Frames(3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "a:Ping"), 3);
}

// Covers both ways to switch a behaviour off, through its object and by itself. Neither pauses the
// clock of the operation nor holds back the call.
TEST_F(Scheduling, ItKeepsItsTimeWhileTheObjectIsInactiveOrTheBehaviourDisabled) {
    auto& a = MakeRecorder("a");
    auto& b = MakeRecorder("b");
    a.Schedule("Ping", 1.0);
    b.Schedule("Ping", 1.0);
    a.Object().SetActive(false);
    b.SetEnabled(false);
    Run(1.0);
    EXPECT_THAT(events, testing::Contains("a:Ping"));
    EXPECT_THAT(events, testing::Contains("b:Ping"));
}

// One behaviour goes with its object, the other is destroyed alone. Destruction waits for the end
// of the frame, so the operation stays scheduled until then. Running 2 s passes the due time of 1
// s and must bring no ping.
TEST_F(Scheduling, DestroyingTheBehaviourDropsIt) {
    auto& a = MakeRecorder("a");
    auto& b = MakeRecorder("b");
    a.Schedule("Ping", 1.0);
    b.Schedule("Ping", 1.0);
    a.Object().Destroy();
    engine.Destroy(b);
    EXPECT_TRUE(a.IsScheduled("Ping"));  // until the end of the frame
    Frames(1);
    Run(2.0);
    EXPECT_THAT(testing_support::Lifecycle(events),
                testing::Not(testing::Contains(testing::EndsWith(":Ping"))));
}

TEST_F(Scheduling, AnUnknownNameIsLoggedAndNothingIsScheduled) {
    auto& a = MakeRecorder("a");
    a.Schedule("NoSuchOperation", 0.1);
    EXPECT_FALSE(a.IsScheduled("NoSuchOperation"));
    EXPECT_TRUE(Logged(platform::LogLevel::Error,
                       "cannot schedule 'NoSuchOperation': RecordingBehaviour has no operation"));
    Run(0.2);
    // Running past the delay adds no second error, so the bad name is reported once, when asked,
    // and not again when it would have been due.
    EXPECT_EQ(Errors(), 1u);
}

// NaN compares false with every number, so a due time made from it could neither be reached nor
// sorted. The request is therefore refused at once, with one error.
TEST_F(Scheduling, ANanDelayIsLoggedAndNothingIsScheduled) {
    auto& a = MakeRecorder("a");
    a.Schedule("Ping", std::nan(""));
    EXPECT_FALSE(a.IsScheduled("Ping"));
    EXPECT_EQ(Errors(), 1u);
}

// The exception must not leave the frame. It is logged with the type, operation, object and
// message, enough to find the failing call.
TEST_F(Scheduling, AnExceptionInAScheduledOperationIsLoggedWithItsName) {
    auto& a = MakeRecorder("a");
    a.When("Ping", [](RecordingBehaviour&) { throw std::runtime_error("ping failed"); });
    a.Schedule("Ping", 0.0);
    Frames(1);
    EXPECT_TRUE(Logged(platform::LogLevel::Error,
                       "exception in RecordingBehaviour.Ping of 'a': ping failed"));
}

}  // namespace
