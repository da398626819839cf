// The clocks: scaled and real time, the time scale, and the fixed steps of physics.

#include <cmath>
#include <limits>

#include <gmock/gmock.h>

#include "platform/engine/routine.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using platform::Routine;

class StepCounter : public platform::Behaviour {
  public:
    // Schedule finds operations by name, so "Due" has to be registered before a test can schedule
    // it.
    StepCounter() { RegisterOperation("Due", &StepCounter::Due); }
    void OnPhysicsStep() override { ++steps; }
    void Due() { ++due; }
    int steps = 0;
    int due = 0;
};

using Clocks = testing_support::EngineFixture;

TEST_F(Clocks, FixedStepsAtSixtyFramesASecondAddUp) {
    struct Case {
        int frames;
        int expectedSteps;  // whole 0.02 s steps in frames/60 seconds
    };
    // 3 frames are 0.05 s, or 2.5 steps, so 2 have run and the rest is carried over. 6 frames are
    // 0.1 s, exactly 5 steps, and rounding in the summed frame times must not lose the fifth. The
    // long rows show that no error builds up.
    const Case cases[] = {{1, 0}, {2, 1}, {3, 2}, {6, 5}, {60, 50}, {600, 500}, {3600, 3000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames");
        // A new engine for each row, so that no time left over from the row before can add a step.
        platform::Engine fresh;
        auto& counter = fresh.CreateObject("c").AddBehaviour<StepCounter>();
        fresh.RunFrames(c.frames);
        EXPECT_EQ(counter.steps, c.expectedSteps);
        EXPECT_NEAR(fresh.GetTime().fixedTime, c.expectedSteps * 0.02, 1e-9);
    }
}

TEST_F(Clocks, FixedStepsFollowTheTimeScale) {
    struct Case {
        double scale;
        int expectedSteps;  // in 60 frames
    };
    // Steps are taken from scaled time: at scale 0.5, 60 frames give 0.5 s, which is 25 steps of
    // 0.02 s.
    const Case cases[] = {{1.0, 50}, {0.5, 25}, {2.0, 100}, {0.0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale);
        platform::Engine fresh;
        fresh.SetTimeScale(c.scale);
        auto& counter = fresh.CreateObject("c").AddBehaviour<StepCounter>();
        fresh.RunFrames(60);
        EXPECT_EQ(counter.steps, c.expectedSteps);
    }
}

TEST_F(Clocks, ScaledTimeFollowsTheScaleAndRealTimeDoesNot) {
    Frames(60);
    engine.SetTimeScale(0.5);
    Frames(60);
    // 60 frames at full scale give 1 s and 60 at half scale give 0.5 s. The change applies from
    // then on and does not rescale time already passed.
    EXPECT_NEAR(engine.GetTime().time, 1.5, 1e-9);
    EXPECT_NEAR(engine.GetTime().realTime, 2.0, 1e-9);
    EXPECT_NEAR(engine.GetTime().deltaTime, 0.5 / 60.0, 1e-12);
    EXPECT_NEAR(engine.GetTime().unscaledDeltaTime, 1.0 / 60.0, 1e-12);
    EXPECT_EQ(engine.GetTime().frameCount, 120);
}

Routine FlagAfterScaled(double seconds, bool* done) {
    co_await platform::WaitSeconds(seconds);
    *done = true;
}
Routine FlagAfterReal(double seconds, bool* done) {
    co_await platform::WaitRealSeconds(seconds);
    *done = true;
}

TEST_F(Clocks, TimeScaleZeroPausesScaledWaitsScheduledOperationsAndStepsButNotRealWaits) {
    auto& b = engine.CreateObject("b").AddBehaviour<StepCounter>();
    bool scaledDone = false;
    bool realDone = false;
    (void)b.StartRoutine(FlagAfterScaled(0.5, &scaledDone));
    (void)b.StartRoutine(FlagAfterReal(0.5, &realDone));
    b.Schedule("Due", 0.5);
    engine.SetTimeScale(0.0);
    // Run counts real time, so it ends even with the scale at zero. The real wait of 0.5 s is over
    // by then, while everything on scaled time has not moved.
    Run(2.0);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(realDone);
    EXPECT_EQ(b.due, 0);
    EXPECT_TRUE(b.IsScheduled("Due"));
    EXPECT_EQ(b.steps, 0);
    EXPECT_EQ(engine.GetTime().time, 0.0);

    // The paused waits still have their full 0.5 s to go. Running just that long completes both
    // and gives 0.5 / 0.02 = 25 steps.
    engine.SetTimeScale(1.0);
    Run(0.5);
    EXPECT_TRUE(scaledDone);
    EXPECT_EQ(b.due, 1);
    EXPECT_EQ(b.steps, 25);
}

TEST_F(Clocks, ANegativeOrNanTimeScaleCountsAsZero) {
    engine.SetTimeScale(-1.0);
    EXPECT_EQ(engine.TimeScale(), 0.0);
    // Set while the scale is already zero, so this shows that NaN is not stored.
    engine.SetTimeScale(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(engine.TimeScale(), 0.0);
}

// Bad frame times still count as frames, hence 3, but add no time. Only infinity and NaN are
// logged, which makes two errors.
TEST_F(Clocks, AFrameTimeThatIsNotFiniteIsLoggedAndCountsAsZero) {
    engine.Advance(std::numeric_limits<double>::infinity());
    engine.Advance(std::numeric_limits<double>::quiet_NaN());
    engine.Advance(-1.0);  // negative: quietly nothing
    EXPECT_EQ(engine.GetTime().frameCount, 3);
    EXPECT_EQ(engine.GetTime().realTime, 0.0);
    EXPECT_EQ(Errors(), 2u);
}

TEST_F(Clocks, RunForEndsOnTheWholeFrameCount) {
    Run(10.0);
    EXPECT_EQ(engine.GetTime().frameCount, 600);
    // 0.025 s is one frame of 1/60 s and a rest of about 0.0083 s, which gets a shorter frame of
    // its own. That makes 602 frames, and the real time comes out at exactly what was asked.
    Run(0.025);  // a frame and a short one
    EXPECT_EQ(engine.GetTime().frameCount, 602);
    EXPECT_NEAR(engine.GetTime().realTime, 10.025, 1e-9);
}

}  // namespace
