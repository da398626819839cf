#pragma once
// The window's frame loop: the window's events into the game, one engine frame (paced to the
// wall clock unless unpaced), the frame drawn, the screenshots due by its virtual time written,
// and the picture shown. Tests drive it frame by frame; `checkpoint window` runs it to the end.

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "app/window/window_options.hpp"

namespace app {

class App;
class GameWindow;

// How long frames took on the wall clock, from taking events to showing the picture.
struct FrameTimes {
    std::size_t frames = 0;
    double totalMs = 0.0;
    double worstMs = 0.0;
    std::vector<double> samples;  // every frame's, for the percentile

    void Add(double ms);
    double MeanMs() const { return frames > 0 ? totalMs / static_cast<double>(frames) : 0.0; }
    // The time 95 frames in 100 stayed within.
    double Percentile95Ms() const;
};

class WindowLoop {
  public:
    // The scene whose frames are timed on their own, the game's heaviest.
    static constexpr const char* kTimedScene = "GameplayFinal 1";

    // Screenshot failures and the frame-time line go to `err` and `out`.
    WindowLoop(App& app, GameWindow& window, WindowOptions options, std::ostream& out,
               std::ostream& err);

    // One frame; false, without running one, once the window was closed or the game asked to
    // quit.
    bool Frame();
    // Frames until Frame returns false.
    void Run();

    const FrameTimes& AllFrames() const { return all_; }
    const FrameTimes& TimedSceneFrames() const { return timed_; }
    // The part of those frames spent drawing and showing the picture.
    const FrameTimes& TimedSceneDrawing() const { return timedDrawing_; }
    // The screenshots written so far, and those whose time never came.
    int ScreenshotsWritten() const { return written_; }
    int ScreenshotFailures() const { return failures_; }
    std::vector<ScreenshotRequest> ScreenshotsPending() const;
    // "Window: 1234 frames drawn, 5.1 ms mean; "GameplayFinal 1": 900 frames, 5.8 ms mean (4.9 ms
    // drawing), 7.0 ms at the 95th percentile (6.1 ms drawing), 12.3 ms the worst".
    std::string FrameTimeLine() const;

  private:
    void TakeScreenshots();

    App& app_;
    GameWindow& window_;
    WindowOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    std::size_t nextScreenshot_ = 0;
    int written_ = 0;
    int failures_ = 0;
    bool ended_ = false;
    FrameTimes all_;
    FrameTimes timed_;
    FrameTimes timedDrawing_;
};

}  // namespace app
