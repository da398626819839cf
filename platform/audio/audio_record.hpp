#pragma once
// One line of the audio history: what a source did and when. Headless runs have no sound device,
// so the history is what tests and the console's summary read instead.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Play: the source's own clip started (or restarted). OneShot: a clip played over whatever plays.
// Stop: stopped by Stop() or by the source being disabled. End: a clip reached its end by itself.
enum class AudioAction { Play, OneShot, Stop, End };

std::string_view AudioActionName(AudioAction action);  // "play", "one_shot", "stop", "end"

struct AudioRecord {
    std::int64_t frame = 0;
    double time = 0.0;   // scaled seconds
    std::string object;  // the source's object path
    std::string clip;
    AudioAction action = AudioAction::Play;
    float volume = 1.0f;  // the source's volume, times the one-shot's scale
    float pitch = 1.0f;
    bool muted = false;
};

}  // namespace platform
