/*
 * Reports how long the session has lasted by climbing a ladder of minute marks and sending one
 * named event for each mark reached. Creation builds the ladder and then starts the session; after
 * that either a once-a-second routine or the frame hook drives CalculateSession, depending on
 * sessionTimeMethod. currentThresholdIndex points at the next mark to report, and startSession is
 * the switch that both drivers check.
 */
#include "analytics/vexa_session_time_manager.hpp"

#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "platform/engine/engine.hpp"
#include "platform/services/analytics_service.hpp"

namespace analytics {

namespace {
constexpr int kFirstMark = 2;
constexpr int kMarkStep = 5;
}  // namespace

VexaSessionTimeManager::VexaSessionTimeManager() {
    RegisterOperation("setUpThresholds", &VexaSessionTimeManager::setUpThresholds);
    RegisterOperation("BeginSession", &VexaSessionTimeManager::BeginSession);
    RegisterOperation("CalculateSession", &VexaSessionTimeManager::CalculateSession);
    RegisterOperation("SendAnalytics", &VexaSessionTimeManager::SendAnalytics);
}

void VexaSessionTimeManager::OnCreate() {
    // The ladder has to exist before the clock is checked: with no marks, CalculateSession would
    // end the session at once.
    setUpThresholds();
    BeginSession();
}

// Appends to the list, so it expects to start from an empty one. Marks must be in ascending order,
// because only the current one is compared with the clock.
void VexaSessionTimeManager::setUpThresholds() {
    sessionThresholds.push_back({kFirstMark, SessionThreshold::Session_2_Minutes, false});
    auto next = static_cast<int>(SessionThreshold::Session_5_Minutes);
    for (int minutes = kFirstMark; minutes <= maxSessionThreshold; ++minutes) {
        if (minutes % kMarkStep != 0)
            continue;
        // Multiples of 5 take the names in turn, 5 minutes as value 1 up to 50 minutes as value
        // 10. A maximum of 60 therefore stops at 55, where next is 11 and no name is left.
        if (next > static_cast<int>(kLastSessionThreshold)) {
            LogWarning(fmt::format(
                "VexaSessionTimeManager: maxSessionThreshold {} goes past the last session "
                "milestone ({}, {} minutes); the ladder ends there",
                maxSessionThreshold, Name(kLastSessionThreshold),
                sessionThresholds.back().SessionThreshold));
            break;
        }
        sessionThresholds.push_back({minutes, static_cast<SessionThreshold>(next), false});
        ++next;
    }
}

void VexaSessionTimeManager::BeginSession() {
    startSession = true;
    if (sessionTimeMethod == SessionTimeMethods::Routine)
        StartRoutine(AnalyzeSession());
}

platform::Routine VexaSessionTimeManager::AnalyzeSession() {
    while (true) {
        co_await platform::WaitRealSeconds(1.0);
        if (!startSession)
            co_return;
        CalculateSession();
    }
}

void VexaSessionTimeManager::OnFrame() {
    if (startSession && sessionTimeMethod == SessionTimeMethods::EveryFrame)
        CalculateSession();
}

void VexaSessionTimeManager::CalculateSession() {
    // The clock is a sum of frame times: within a hair of a whole second counts as reached.
    const double realTime = GetEngine().GetTime().realTime;
    // 125.4 seconds become 125 here, then 2 minutes and 5 seconds below.
    sessionTime = static_cast<float>(std::floor(realTime + platform::kTimeEpsilon));
    sessionMinutes = std::floor(sessionTime / 60.0f);
    sessionSeconds = std::floor(std::fmod(sessionTime, 60.0f));

    // Past the last mark there is nothing left to report; clearing the flag ends the routine at
    // its next wake-up and silences the frame hook.
    if (currentThresholdIndex < 0 ||
        currentThresholdIndex >= static_cast<int>(sessionThresholds.size())) {
        startSession = false;
        return;
    }
    auto& rung = sessionThresholds[static_cast<std::size_t>(currentThresholdIndex)];
    // One mark at most is reported per call, so after a long jump in time the marks passed go out
    // on successive calls, in order.
    if (sessionMinutes >= static_cast<float>(rung.SessionThreshold)) {
        // Marked before sending and whatever the outcome, so a failed send is not repeated.
        rung.isDone = true;
        const std::string name(Name(rung.thresholdsState));
        SendAnalytics(name);
        // Advanced before the listeners run, so they already see the next mark as current.
        ++currentThresholdIndex;
        onReported.Invoke(name);
    }
}

void VexaSessionTimeManager::SendAnalytics(const std::string& eventName) {
    auto* service = GetEngine().GetSystem<platform::AnalyticsService>();
    if (!service) {
        LogWarning("no analytics service: event '" + eventName + "' not sent");
        return;
    }
    try {
        service->LogEvent(eventName);
    } catch (const std::exception& e) {
        LogWarning(e.what());
    }
}

}  // namespace analytics
