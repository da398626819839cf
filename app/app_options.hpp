#pragma once
// What the command line chose for a run; App reads it once, when it is made.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/engine/log.hpp"

namespace app {

struct AppOptions {
    // Stored settings and the analytics files live here; made when missing.
    std::filesystem::path dataDir = "checkpoint-data";
    // JSON Lines trace of the run; none when empty.
    std::optional<std::filesystem::path> traceFile;
    std::uint64_t seed = 1;
    // Sleep between frames so that the virtual clock keeps pace with the wall clock.
    bool realtime = false;
    // Print no narrative; the summary still comes.
    bool quiet = false;
    // Log lines from this level up go to standard error; none when empty.
    std::optional<platform::LogLevel> consoleLog;
    // No connectivity: every ping fails.
    bool offline = false;
};

}  // namespace app
