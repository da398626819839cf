/*
 * Runs the timed interstitial countdown through simulated frames and checks when it asks for an ad
 * and which cloud event it sends. A test sets the remote switches, creates the countdown and runs
 * frames; a listener on the ad controller notes the scaled second of each ask, and event names are
 * read back from the cloud sink. The switches choose a length of 60, 80 or 120 seconds, the
 * shortest enabled one winning. A full cycle takes one second more than that, because the reset
 * follows the ad by a second.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/timed_ad_hooks_for_controller.hpp"
#include "analytics/timer_ad_controller.hpp"
#include "platform/services/remote_config_service.hpp"
#include "tests/support/ad_fixture.hpp"

namespace {

using analytics::TimerAdController;

class TimerAdTest : public testing_support::AdFixture {
  protected:
    TimerAdTest() : remote(engine.AddSystem<platform::RemoteConfigService>(engine)) {
        asks = controller.onShowAd.AddListener([this](ads::AdType type) {
            EXPECT_EQ(type, ads::AdType::INTERSTITIAL);
            // Rounded to whole seconds because a frame need not end exactly on 60.0, while the
            // expected times are integers.
            askedAt.push_back(static_cast<int>(std::lround(engine.GetTime().time)));
        });
    }

    void Switches(bool on60, bool on80, bool on120) {
        remote.SetValue(TimerAdController::kSwitch60, on60);
        remote.SetValue(TimerAdController::kSwitch80, on80);
        remote.SetValue(TimerAdController::kSwitch120, on120);
    }

    TimerAdController& MakeCountdown(bool withHooks = true) {
        // The batch lets the hooks be set before the timer is created, so its first frame already
        // has them.
        auto batch = engine.BeginBatch();
        auto& timer = engine.CreateObject("TimerAd").AddBehaviour<TimerAdController>();
        if (withHooks)
            timer.hooks = ads::TimedAdHooksForController();
        return timer;
    }

    // Filters by the timer's prefix so that other cloud events of the same run cannot upset the
    // comparison.
    std::vector<std::string> TimedEvents() const {
        std::vector<std::string> names;
        for (const auto& name : CloudNames())
            if (name.starts_with(TimerAdController::kEventPrefix))
                names.push_back(name);
        return names;
    }

    static std::vector<std::string> Completed(std::size_t n) {
        return std::vector<std::string>(n, "Showing_Ad_After___Completed Timer");
    }

    platform::RemoteConfigService& remote;
    std::vector<int> askedAt;  // whole seconds of scaled time
    platform::Connection asks;
};

struct TimelineCase {
    const char* label;
    bool on60, on80, on120;
    std::vector<int> askedAt;
};

class Timeline : public TimerAdTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(Timeline, AsksAtTheEndOfEachCountdownAndOneSecondLaterStartsOver) {
    const auto& param = GetParam();
    Switches(param.on60, param.on80, param.on120);
    auto& timer = MakeCountdown();
    Run(250.0);
    EXPECT_EQ(askedAt, param.askedAt);
    EXPECT_EQ(TimedEvents(), Completed(param.askedAt.size()));
    EXPECT_EQ(timer.timerActive, !param.askedAt.empty());
    EXPECT_EQ(
        Logged(platform::LogLevel::Info, "All Ad timers are off. Timer and ads are disabled."),
        param.askedAt.empty());
}

// With 60 on, asks come at 60, then 60 + 1 + 60 = 121, 182 and 243; a fifth would come at 304,
// past the 250 seconds run.
INSTANTIATE_TEST_SUITE_P(
    Switches, Timeline,
    ::testing::Values(TimelineCase{"All", true, true, true, {60, 121, 182, 243}},
                      TimelineCase{"Only60", true, false, false, {60, 121, 182, 243}},
                      TimelineCase{"Only80", false, true, false, {80, 161, 242}},
                      TimelineCase{"No60", false, true, true, {80, 161, 242}},
                      TimelineCase{"Only120", false, false, true, {120, 241}},
                      TimelineCase{"AllOff", false, false, false, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TimerAdTest, StandsStillWhileTheTimeScaleIsZero) {
    Switches(true, false, false);
    auto& timer = MakeCountdown();
    Run(30.0);
    engine.SetTimeScale(0.0);
    // The countdown follows scaled time, so these 200 seconds count for nothing: 30 remain, and
    // the ad still comes at scaled second 60.
    Run(200.0);
    EXPECT_TRUE(askedAt.empty());
    EXPECT_NEAR(timer.countdown, 30.0f, 0.05f);
    engine.SetTimeScale(1.0);
    Run(31.0);
    EXPECT_EQ(askedAt, (std::vector<int>{60}));
}

TEST_F(TimerAdTest, APauseRightAfterTheAdHoldsTheResetBack) {
    Switches(true, false, false);
    auto& timer = MakeCountdown();
    // The ad came at 60 and the reset is due at 61. The pause leaves the last half second
    // outstanding, and the next scaled second passes it.
    Run(60.5);
    ASSERT_EQ(askedAt.size(), 1u);
    engine.SetTimeScale(0.0);
    Run(10.0);
    EXPECT_TRUE(timer.adShown);
    engine.SetTimeScale(1.0);
    Run(1.0);
    EXPECT_FALSE(timer.adShown);
}

TEST_F(TimerAdTest, SwitchesTurnedOffMidCycleStopItAfterOneMoreAd) {
    Switches(true, false, false);
    auto& timer = MakeCountdown();
    Run(30.0);
    // Switches are read again when a cycle restarts, not during the countdown: the ad at 60 still
    // comes, and the restart a second later finds none on and deactivates the timer.
    Switches(false, false, false);
    Run(200.0);
    EXPECT_EQ(askedAt, (std::vector<int>{60}));
    EXPECT_FALSE(timer.timerActive);
}

TEST_F(TimerAdTest, ALongFrameFiresOnceAndTheOvershootIsDiscarded) {
    Switches(true, false, false);
    auto& timer = MakeCountdown();
    Frames(1);
    timer.countdown = 0.3f;
    // One frame of half a second takes 0.3 to -0.2 and asks once. The later reset gives a full 60,
    // not 59.8, so the overshoot never shortens the next cycle.
    engine.Advance(0.5);
    EXPECT_EQ(askedAt.size(), 1u);
    EXPECT_NEAR(timer.countdown, -0.2f, 1e-5f);
    EXPECT_EQ(TimedEvents(), Completed(1));
    EXPECT_TRUE(timer.adShown);
    Run(1.0);
    EXPECT_FALSE(timer.adShown);
    EXPECT_EQ(timer.countdown, 60.0f);
}

// An early call still asks for an ad; the time left changes only the event name. 12.3 rounds up to
// 13, 1.0 stays 1, and 0 gives the completed name.
TEST_F(TimerAdTest, ShowAdCalledEarlyNamesTheSecondsLeftRoundedUp) {
    Switches(true, false, false);
    auto& timer = MakeCountdown();
    Frames(1);
    timer.countdown = 12.3f;
    timer.ShowAd();
    timer.countdown = 1.0f;
    timer.ShowAd();
    timer.countdown = 0.0f;
    timer.ShowAd();
    EXPECT_EQ(TimedEvents(), (std::vector<std::string>{"Showing_Ad_After___13 seconds",
                                                       "Showing_Ad_After___1 seconds",
                                                       "Showing_Ad_After___Completed Timer"}));
    EXPECT_EQ(askedAt.size(), 3u);
}

struct AbsentCase {
    const char* label;
    bool destroyController;
    bool withHooks;
};

class WithoutController : public TimerAdTest, public ::testing::WithParamInterface<AbsentCase> {};

// The controller is either destroyed before the timer exists, or alive but out of reach because
// the hooks were left unset. Both must warn without raising an error.
TEST_P(WithoutController, CyclesOnWithoutAdOrEvent) {
    Switches(true, false, false);
    if (GetParam().destroyController) {
        engine.Destroy(controllerObject);
        Frames(1);
    }
    auto& timer = MakeCountdown(GetParam().withHooks);
    Run(60.5);
    EXPECT_TRUE(timer.adShown);
    Run(1.0);
    EXPECT_FALSE(timer.adShown);
    EXPECT_TRUE(timer.timerActive);
    // The reset came at 61, so by 61.5 half a second of the new 60 is gone.
    EXPECT_NEAR(timer.countdown, 59.5f, 0.05f);
    EXPECT_TRUE(askedAt.empty());
    EXPECT_TRUE(TimedEvents().empty());
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "no ad controller, so no timed interstitial"));
    EXPECT_EQ(Errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Absent, WithoutController,
                         ::testing::Values(AbsentCase{"Destroyed", true, true},
                                           AbsentCase{"NoHooks", false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
