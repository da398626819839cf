/*
 * Checks a play-time tracker against simulated time: each test steps an engine fixture frame by
 * frame and reads what the tracker sent from the analytics service. The tracker holds a ladder of
 * minute marks and reports one event per mark as the application's real time passes it. The
 * fixture creates the tracker on demand, so a test can let time pass first, and RunNoting pairs
 * each new event with the second it appeared in. Tests that need only names or counts read the
 * service directly.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/vexa_session_time_manager.hpp"
#include "platform/services/analytics_service.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using analytics::SessionThreshold;
using analytics::SessionTimeMethods;
using analytics::VexaSessionTimeManager;

// A reported event and the whole second of real time at which it was first seen.
struct Reported {
    std::string name;
    int second = 0;
    // Compares name and second together, so an event that comes out at the wrong second fails just
    // as a misnamed one does.
    bool operator==(const Reported&) const = default;
};

void PrintTo(const Reported& r, std::ostream* os) {
    *os << r.name << "@" << r.second;
}

class SessionTimeTest : public testing_support::EngineFixture {
  protected:
    SessionTimeTest() : cloud(engine.AddSystem<platform::AnalyticsService>(engine)) {}

    VexaSessionTimeManager& MakeTracker(int maxThreshold = 50,
                                        SessionTimeMethods method = SessionTimeMethods::Routine) {
        // The batch stays open until the function returns, so both settings are written before it
        // closes. The ladder test reads the rungs straight after this call without running a
        // frame, so they must be built by then.
        auto batch = engine.BeginBatch();
        auto& tracker = engine.CreateObject("SessionTime").AddBehaviour<VexaSessionTimeManager>();
        tracker.maxSessionThreshold = maxThreshold;
        tracker.sessionTimeMethod = method;
        return tracker;
    }

    // Runs `seconds` of real time a frame at a time, noting each event as it appears.
    void RunNoting(double seconds) {
        const double end = engine.GetTime().realTime + seconds;
        // The epsilon keeps a rounding remainder in the summed frame times from costing one extra
        // frame at the end.
        while (engine.GetTime().realTime + platform::kTimeEpsilon < end) {
            engine.Advance();
            const auto events = cloud.Events();
            // The size of reported doubles as the index of the first unseen event, so it must keep
            // one entry per event in the service. The small addition before truncation makes a
            // summed time such as 119.9999999 count as second 120, not 119.
            for (std::size_t i = reported.size(); i < events.size(); ++i)
                reported.push_back(
                    {events[i].name, static_cast<int>(engine.GetTime().realTime + 1e-6)});
        }
    }

    platform::AnalyticsService& cloud;
    std::vector<Reported> reported;
};

// The warning is expected only when the limit would have room for another five-minute step after
// 50: 54 gives the full ladder silently, 55 gives the same ladder with a warning.
struct LadderCase {
    const char* label;
    int maxSessionThreshold;
    std::vector<int> minutes;
    bool warns;
};

class Ladder : public SessionTimeTest, public ::testing::WithParamInterface<LadderCase> {};

TEST_P(Ladder, BuildsTheRungsWithTheirNames) {
    const auto& param = GetParam();
    auto& tracker = MakeTracker(param.maxSessionThreshold);
    std::vector<int> minutes;
    for (std::size_t i = 0; i < tracker.sessionThresholds.size(); ++i) {
        const auto& rung = tracker.sessionThresholds[i];
        minutes.push_back(rung.SessionThreshold);
        // A rung's position must equal the numeric value of its enumerator, so reordering either
        // one breaks this.
        EXPECT_EQ(rung.thresholdsState, static_cast<SessionThreshold>(i));
        EXPECT_FALSE(rung.isDone);
    }
    EXPECT_EQ(minutes, param.minutes);
    EXPECT_EQ(Logged(platform::LogLevel::Warning, "past the last session milestone"), param.warns);
    EXPECT_TRUE(tracker.startSession);
}

// After the first rung at 2 the marks are multiples of five. A limit between marks rounds down: 4
// leaves only 2, and 12 leaves 2, 5 and 10.
const std::vector<int> kFullLadder{2, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50};

INSTANTIATE_TEST_SUITE_P(Thresholds, Ladder,
                         ::testing::Values(LadderCase{"Max1", 1, {2}, false},
                                           LadderCase{"Max4", 4, {2}, false},
                                           LadderCase{"Max12", 12, {2, 5, 10}, false},
                                           LadderCase{"Max50", 50, kFullLadder, false},
                                           LadderCase{"Max54", 54, kFullLadder, false},
                                           LadderCase{"Max55", 55, kFullLadder, true},
                                           LadderCase{"Max60", 60, kFullLadder, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SessionTimeTest, ReportsEachRungOnceAtItsMinuteOfRealTime) {
    auto& tracker = MakeTracker(12);
    // Eleven minutes run past the last rung, since a limit of 12 leaves out the 15-minute mark.
    RunNoting(11 * 60.0);
    EXPECT_EQ(reported, (std::vector<Reported>{{"Session_2_Minutes", 120},
                                               {"Session_5_Minutes", 300},
                                               {"Session_10_Minutes", 600}}));
    for (const auto& rung : tracker.sessionThresholds)
        EXPECT_TRUE(rung.isDone);
    // The check a second after the last rung ends the tracking; the clock stops there.
    EXPECT_EQ(tracker.sessionTime, 601.0f);
    // 601 seconds split into 10 whole minutes and 1 second left over.
    EXPECT_EQ(tracker.sessionMinutes, 10.0f);
    EXPECT_EQ(tracker.sessionSeconds, 1.0f);
    EXPECT_FALSE(tracker.startSession);
    // With three rungs at indices 0 to 2, an index of 3 means one past the end.
    EXPECT_EQ(tracker.currentThresholdIndex, 3);
}

TEST_F(SessionTimeTest, RealTimeRunsOnWhileTheGameIsPaused) {
    MakeTracker();
    // A scale of zero holds game time at 0 while real time still advances, so an event at 120 can
    // only come from the real clock.
    engine.SetTimeScale(0.0);
    RunNoting(130.0);
    EXPECT_EQ(reported, (std::vector<Reported>{{"Session_2_Minutes", 120}}));
    EXPECT_EQ(engine.GetTime().time, 0.0);
}

TEST_F(SessionTimeTest, EveryFrameChecksInTheFrameTheMinuteIsReached) {
    engine.SetFrameTime(0.25);
    auto& tracker = MakeTracker(50, SessionTimeMethods::EveryFrame);
    RunNoting(125.0);
    ASSERT_EQ(reported, (std::vector<Reported>{{"Session_2_Minutes", 120}}));
    EXPECT_TRUE(tracker.startSession);
}

TEST_F(SessionTimeTest, ALateTrackerReportsPassedRungsOnePerCheck) {
    // The clock is the application's, not the tracker's: seven minutes in, both passed rungs
    // come out, one a second.
    engine.SetFrameTime(0.5);
    // No tracker exists yet, so nothing is reported during these 420 seconds.
    engine.RunFor(7 * 60.0);
    MakeTracker();
    // Three seconds allow a third check, which must stay silent: the next rung is due at 600 and
    // the clock is only at 423.
    RunNoting(3.0);
    EXPECT_EQ(reported,
              (std::vector<Reported>{{"Session_2_Minutes", 421}, {"Session_5_Minutes", 422}}));
}

TEST_F(SessionTimeTest, AFailedSendStillCountsAsReported) {
    auto& tracker = MakeTracker();
    engine.SetFrameTime(0.5);
    cloud.FailWith("analytics outage");
    // One second beyond the two-minute mark leaves room for the once-a-second check to run.
    engine.RunFor(121.0);
    EXPECT_TRUE(cloud.Events().empty());
    EXPECT_TRUE(tracker.sessionThresholds[0].isDone);
    EXPECT_EQ(tracker.currentThresholdIndex, 1);
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "analytics outage"));
    cloud.FailWith(std::nullopt);
    // 121 plus 180 is 301, just past the five-minute mark. The single event then shows that
    // sending works again and that the lost two-minute event is not sent again.
    engine.RunFor(180.0);
    ASSERT_EQ(cloud.Events().size(), 1u);
    EXPECT_EQ(cloud.Events()[0].name, "Session_5_Minutes");
}

TEST_F(SessionTimeTest, TheFullLadderEndsWithFiftyPlus) {
    engine.SetFrameTime(0.5);
    auto& tracker = MakeTracker(60);
    // The last rung falls at 3000 seconds and the run lasts 3060, so the tracker also has time to
    // stop itself.
    engine.RunFor(51 * 60.0);
    std::vector<std::string> names;
    for (const auto& event : cloud.Events())
        names.push_back(event.name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Session_2_Minutes", "Session_5_Minutes", "Session_10_Minutes",
                         "Session_15_Minutes", "Session_20_Minutes", "Session_25_Minutes",
                         "Session_30_Minutes", "Session_35_Minutes", "Session_40_Minutes",
                         "Session_45_Minutes", "Session_50_Plus"}));
    EXPECT_FALSE(tracker.startSession);
}

}  // namespace
