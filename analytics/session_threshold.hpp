#pragma once
// The session-length milestones: how often the session clock is looked at, the named minute
// marks whose names are the events sent, and one rung of the ladder built from them.

#include <cstdint>
#include <string_view>

namespace analytics {

enum class SessionTimeMethods : std::int32_t { Routine = 0, EveryFrame = 1 };

// The value names are the event names sent; the minute marks are in the ladder, not here.
enum class SessionThreshold : std::int32_t {
    Session_2_Minutes = 0,
    Session_5_Minutes = 1,
    Session_10_Minutes = 2,
    Session_15_Minutes = 3,
    Session_20_Minutes = 4,
    Session_25_Minutes = 5,
    Session_30_Minutes = 6,
    Session_35_Minutes = 7,
    Session_40_Minutes = 8,
    Session_45_Minutes = 9,
    Session_50_Plus = 10,
};

inline constexpr SessionThreshold kLastSessionThreshold = SessionThreshold::Session_50_Plus;

// The value's name ("Session_2_Minutes"); empty text for a value outside the enumeration.
std::string_view Name(SessionThreshold value);

// One rung of the ladder.
struct SessionThresholdProperity {
    int SessionThreshold = 0;  // minutes
    analytics::SessionThreshold thresholdsState = analytics::SessionThreshold::Session_2_Minutes;
    bool isDone = false;  // the rung has been reported
};

}  // namespace analytics
