#pragma once
// One line of the particle history: what an effect did and when, for tests and the console's
// summary in headless runs.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Play: emission started. Stop: stopped by Stop() or by the effect being disabled. Emit: a burst
// of `count` particles asked for at once. End: emission reached the end of its duration.
enum class ParticleAction { Play, Stop, Emit, End };

std::string_view ParticleActionName(ParticleAction action);  // "play", "stop", "emit", "end"

struct ParticleRecord {
    std::int64_t frame = 0;
    double time = 0.0;   // scaled seconds
    std::string object;  // the effect's object path
    ParticleAction action = ParticleAction::Play;
    int count = 0;  // particles of an Emit
};

}  // namespace platform
