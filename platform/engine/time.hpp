#pragma once
// The engine's clocks. Scaled time follows the global time scale (0 pauses it, and with it scaled
// waits, scheduled operations and physics); real time always runs.

#include <cstdint>

namespace platform {

// Sums of frame times drift by a few ulps; waits count as over within this much of their end, so
// that a 10 s wait at 60 frames a second ends on frame 600, not 601.
inline constexpr double kTimeEpsilon = 1e-7;

struct Time {
    double time = 0.0;               // scaled seconds since the engine started
    double realTime = 0.0;           // unscaled seconds since the engine started
    double deltaTime = 0.0;          // scaled seconds of the current frame
    double unscaledDeltaTime = 0.0;  // real seconds of the current frame
    double fixedDeltaTime = 0.02;    // scaled seconds of one physics step
    double fixedTime = 0.0;          // scaled time of the last physics step
    double timeScale = 1.0;          // the global time scale, >= 0
    std::int64_t frameCount = 0;     // frames begun so far
};

}  // namespace platform
