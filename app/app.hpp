#pragma once
// One run of Checkpoint: the engine with the authored scenes, the stored settings and the trace,
// the options and configuration it was started with, the narrative printed for people, and the
// frame loop that paces itself to the wall clock under --realtime. Main thread only.

#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "app/app_config.hpp"
#include "app/app_options.hpp"
#include "platform/engine/engine.hpp"

namespace platform {
class LoopbackEndpoint;
class TraceWriter;
}  // namespace platform

namespace app {

class Narrator;

class App {
  public:
    // Makes the data folder, opens the trace and registers the scenes; no scene is loaded yet.
    // Throws StartError when the data folder or the trace file cannot be made. Narrative and the
    // summary go to `out`, which must outlive the App.
    App(AppOptions options, AppConfig config, std::ostream& out);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    platform::Engine& GetEngine() { return engine_; }
    const AppOptions& Options() const { return options_; }
    const AppConfig& Config() const { return config_; }
    bool Offline() const { return options_.offline; }
    std::ostream& Out() { return out_; }

    // Opens the first scene, as the game does when it starts. Between frames only.
    void Start();

    // Frames of the engine's frame time. Each stops early once the application asked to quit.
    void RunFrames(std::int64_t frames);
    // Until `seconds` of the virtual wall clock have passed; the last frame is shortened to fit.
    void RunFor(double seconds);
    // Until the application asks to quit (true) or `limitSeconds` have passed (false).
    bool RunUntilQuit(double limitSeconds);
    // One frame of the frame time for a front end's own loop: under --realtime it keeps the pace
    // set by the last RestartPacing (or Run call), so that a loop of them follows the wall clock.
    void RunFrame();
    // The wall clock and the virtual clock agree from now on, as at the start of every Run call.
    void RestartPacing() { BeginPacing(); }

    // A line of the run's story: printed with the virtual time unless --quiet, and traced as kind
    // "narrative".
    void Narrate(std::string_view text);
    // A line on how far the whole run has come ("day 2 of 5 played") with the virtual and the
    // real time, printed unless --quiet. Not traced: the real time differs from run to run.
    void Progress(std::string_view text);

    struct Summary {
        std::int64_t frames = 0;
        double virtualSeconds = 0.0;  // the virtual wall clock
        double scaledSeconds = 0.0;
        double realSeconds = 0.0;  // the wall clock, since the App was made
        std::size_t warnings = 0;
        std::size_t errors = 0;
    };
    Summary GetSummary();
    // "Summary: 360 frames, 6.00 s virtual (6.00 s scaled), 0.01 s real, 0 warnings, 0 errors".
    std::string SummaryLine();

  private:
    using Clock = std::chrono::steady_clock;

    void BeginPacing();
    void Step(double seconds);
    // Puts the addresses the connectivity check pings among the resources: the config's list, or
    // the loopback endpoint this run serves.
    void ServePings();

    AppOptions options_;
    AppConfig config_;
    std::ostream& out_;
    // Outlives the engine, so that no ping in flight loses its peer before the HTTP client stops.
    std::unique_ptr<platform::LoopbackEndpoint> loopback_;
    platform::Engine engine_;
    std::shared_ptr<platform::TraceWriter> trace_;
    std::unique_ptr<Narrator> narrator_;
    Clock::time_point started_;
    // Under --realtime the frame whose virtual clock reads paceVirtual_ + d is due at paceWall_ +
    // d. Re-anchored at the start of every run call, so that time spent idle (an interactive
    // console waiting for a line) is not caught up in a burst.
    Clock::time_point paceWall_;
    double paceVirtual_ = 0.0;
    bool quitNarrated_ = false;
};

}  // namespace app
