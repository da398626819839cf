#pragma once
// What `checkpoint window` was asked for, beyond the common options of every run.

#include <filesystem>
#include <optional>
#include <vector>

namespace app {

struct ScreenshotRequest {
    double seconds = 0.0;  // on the virtual wall clock
    std::filesystem::path file;
};

struct WindowOptions {
    int width = 1280;
    int height = 720;
    // The autoplayer plays in the window; a person only watches (and may still press keys).
    bool autoplay = false;
    std::optional<int> days;  // with autoplay: days to play
    // The virtual clock, one frame time a drawn frame, as fast as frames are drawn: screenshots
    // at virtual times are then the same from run to run. Otherwise the wall clock paces frames.
    bool unpaced = false;
    std::vector<ScreenshotRequest> screenshots;
};

}  // namespace app
