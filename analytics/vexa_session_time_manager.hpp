#pragma once
// The session-time tracker: reports an analytics event each time the application's running time
// passes one of a ladder of minute marks (2, 5, 10, ... 50 minutes). Its clock is the engine's
// real time since the application started, not the time since the tracker was made, and it keeps
// counting while the game is paused. Main thread only.
//
// Place one in a scene that is loaded once and keep its object across scene loads: a tracker
// made later reports the rungs already passed again, one per check.

#include <string>
#include <vector>

#include "analytics/session_threshold.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"
#include "platform/engine/routine.hpp"

namespace analytics {

class VexaSessionTimeManager : public platform::Behaviour {
  public:
    VexaSessionTimeManager();

    // --- Scene configuration
    SessionTimeMethods sessionTimeMethod = SessionTimeMethods::Routine;
    int maxSessionThreshold = 50;  // highest minute mark of the ladder

    // --- State
    bool startSession = false;
    float sessionTime = 0.0f;  // whole seconds of real time since the application started
    float sessionMinutes = 0.0f;
    float sessionSeconds = 0.0f;
    std::vector<SessionThresholdProperity> sessionThresholds;  // ascending
    int currentThresholdIndex = 0;                             // next rung to reach

    // Told of each rung as it is reported, with its event name, whether the send succeeded or
    // not. The run's narrative tells it. Main thread.
    platform::BoundEvent<const std::string&> onReported;

    // Builds the ladder: 2 minutes, then every multiple of 5 up to maxSessionThreshold, each
    // with the next milestone name. The names end at 50 minutes; a higher maximum ends the
    // ladder there (with a warning) instead of naming rungs that have no name.
    void setUpThresholds();
    // Starts tracking: with Routine, a check once per second of real time; with EveryFrame, the
    // every-frame hook checks.
    void BeginSession();
    // The per-second check, running while startSession is set.
    platform::Routine AnalyzeSession();
    // Reads the clock and reports at most one rung; past the last rung, tracking ends.
    void CalculateSession();
    // Logs `eventName` with no parameters straight through the analytics service; a failure is
    // written to the log and the rung still counts as reported.
    void SendAnalytics(const std::string& eventName);

    // At creation: the ladder, then the session.
    void OnCreate() override;
    // With EveryFrame, checks once a frame while tracking.
    void OnFrame() override;
};

}  // namespace analytics
