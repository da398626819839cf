#include "app/app.hpp"

#include <algorithm>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "ads/ad_constants.hpp"
#include "ads/ad_controller.hpp"
#include "ads/website_settings.hpp"
#include "app/ad_screen.hpp"
#include "app/narrator.hpp"
#include "app/ping_addresses.hpp"
#include "app/platform_setup.hpp"
#include "app/start_error.hpp"
#include "app/stored_settings_factory.hpp"
#include "content/scenes.hpp"
#include "platform/device/http_client.hpp"
#include "platform/device/loopback_endpoint.hpp"
#include "platform/engine/trace_writer.hpp"

namespace app {

namespace {

// The name under which the connectivity check reaches the run's own loopback endpoint.
constexpr std::string_view kLoopbackHost = "checkpoint.localhost";

platform::EngineOptions EngineOptionsFor(const AppOptions& options) {
    platform::EngineOptions engineOptions;
    engineOptions.seed = options.seed;
    return engineOptions;
}

void MakeDataFolder(const std::filesystem::path& dir) {
    std::error_code error;
    // Tested first to give a file of that name its own message. A folder that already exists is no
    // error for create_directories.
    if (std::filesystem::exists(dir, error) && !std::filesystem::is_directory(dir, error))
        throw StartError("data folder '" + dir.string() + "' is not a folder");
    std::filesystem::create_directories(dir, error);
    if (error)
        throw StartError("data folder '" + dir.string() + "' cannot be made: " + error.message());
}

}  // namespace

// EngineOptionsFor reads the member options_, since the parameter has been moved from by then.
// Members are initialised in the order of their declaration, so options_ must be declared before
// engine_.
App::App(AppOptions options, AppConfig config, std::ostream& out)
    : options_(std::move(options)),
      config_(std::move(config)),
      out_(out),
      engine_(EngineOptionsFor(options_)),
      started_(Clock::now()) {
    MakeDataFolder(options_.dataDir);
    if (options_.traceFile) {
        try {
            // The trace is attached before settings, platform and scenes are set up, so what they
            // record can reach it. A writer that cannot be made ends the start as a StartError.
            trace_ = std::make_shared<platform::TraceWriter>(options_.traceFile->string());
        } catch (const std::runtime_error& e) {
            throw StartError(e.what());
        }
        engine_.SetTrace(trace_);
    }
    if (options_.consoleLog)
        engine_.GetLog().EnableConsole(*options_.consoleLog);
    // The log is handed over here, so the console choice above has to be made first to apply to
    // messages about the stored settings.
    engine_.SetSettings(OpenStoredSettings(options_.dataDir, engine_.GetLog()));
    // The ad plugin's process-wide state starts afresh, as in a new process, when one process
    // plays a second run (tests do).
    ads::AdConstants::RestoreInitialValues();
    ads::AdController::_isInitialized.reset();
    // Must precede ServePings, which looks for the HttpClient among the engine's systems.
    InstallPlatform(engine_, options_, config_);
    content::RegisterScenes(engine_);
    ServePings();
    narrator_ = std::make_unique<Narrator>(*this);
    BeginPacing();
}

App::~App() {
    // The narrator listens to the engine; it goes first.
    narrator_.reset();
}

void App::ServePings() {
    ads::WebsiteSettings settings;
    if (auto addresses = PingAddressesFromConfig(config_.Section("network"))) {
        settings.websitesToPing = std::move(*addresses);
    } else if (auto* http = engine_.GetSystem<platform::HttpClient>()) {
        // The port is the system's choice; under a name of its own the address reads the same in
        // every run's trace, and its answers arrive at once, however loaded the machine is. The
        // endpoint (and the network libraries it needs) starts with the first ping, so that a run
        // that never pings does without them; the virtual clock, not the moment it starts,
        // decides when the answer is seen.
        http->AddRunEndpoint(std::string(kLoopbackHost), [this] {
            try {
                loopback_ = std::make_unique<platform::LoopbackEndpoint>();
            } catch (const std::runtime_error& e) {
                engine_.GetLog().Warning(std::string("no loopback endpoint to ping (") + e.what() +
                                         "): the game starts without internet");
                throw;
            }
            return loopback_->Port();
        });
        settings.websitesToPing = {"http://" + std::string(kLoopbackHost) + "/ping"};
    }
    engine_.GetResources().AddDocument(std::string(ads::WebsiteSettings::kResourceName),
                                       settings.ToDocument());
}

void App::Start() {
    // The phone's screen for the full-screen ads, over every scene.
    AdScreen::Place(engine_);
    engine_.LoadSceneNow(content::FirstScene());
}

void App::BeginPacing() {
    // The wall and virtual times are taken as a pair. Each Run method takes them anew, so time
    // spent between two runs is not made up by hurrying the next one's frames.
    paceWall_ = Clock::now();
    paceVirtual_ = engine_.GetTime().realTime;
}

void App::Step(double seconds) {
    engine_.Advance(seconds);
    if (options_.realtime) {
        // Measured from the start of pacing, not from the last frame, so small sleep errors do not
        // add up. At 2.5 virtual seconds the target is paceWall_ plus 2.5 s; if that has passed,
        // the sleep returns at once and the run catches up.
        const std::chrono::duration<double> ahead(engine_.GetTime().realTime - paceVirtual_);
        std::this_thread::sleep_until(paceWall_ +
                                      std::chrono::duration_cast<Clock::duration>(ahead));
    }
    if (!quitNarrated_ && engine_.QuitRequested()) {
        quitNarrated_ = true;
        Narrate("The game asked to quit");
    }
}

void App::RunFrames(std::int64_t frames) {
    BeginPacing();
    // Quit is tested before each step, so the frame that asks for it is still completed. Zero or
    // negative counts run nothing.
    for (std::int64_t i = 0; i < frames && !engine_.QuitRequested(); ++i)
        Step(engine_.FrameTime());
}

void App::RunFor(double seconds) {
    BeginPacing();
    const double end = engine_.GetTime().realTime + seconds;
    // The last step is cut to fit: with frames of 0.02 s, 0.05 s runs as 0.02, 0.02 and 0.01. The
    // epsilon prevents one more tiny step when rounding leaves the clock just short of the end.
    while (!engine_.QuitRequested() && engine_.GetTime().realTime + platform::kTimeEpsilon < end)
        Step(std::min(engine_.FrameTime(), end - engine_.GetTime().realTime));
}

void App::RunFrame() {
    if (!engine_.QuitRequested())
        Step(engine_.FrameTime());
}

bool App::RunUntilQuit(double limitSeconds) {
    BeginPacing();
    const double end = engine_.GetTime().realTime + limitSeconds;
    // Steps are whole frames here, unlike in RunFor, so the limit can be overrun by part of a
    // frame: 0.05 s with frames of 0.02 s ends at 0.06.
    while (!engine_.QuitRequested() && engine_.GetTime().realTime + platform::kTimeEpsilon < end)
        Step(engine_.FrameTime());
    return engine_.QuitRequested();
}

void App::Narrate(std::string_view text) {
    // Recorded before the quiet test, so a quiet run's trace holds the same story.
    engine_.TraceRecord("narrative", {{"text", text}});
    if (options_.quiet)
        return;
    out_ << fmt::format("{:8.2f} s  {}\n", engine_.GetTime().realTime, text);
    // Paced to the wall clock, the story is worth reading as it happens, even through a pipe.
    if (options_.realtime)
        out_.flush();
}

void App::Progress(std::string_view text) {
    if (options_.quiet)
        return;
    const Summary s = GetSummary();
    out_ << fmt::format("-- progress: {}, {:.2f} s virtual, {:.2f} s real --\n", text,
                        s.virtualSeconds, s.realSeconds);
    out_.flush();
}

App::Summary App::GetSummary() {
    const auto& time = engine_.GetTime();
    auto& log = engine_.GetLog();
    Summary summary;
    summary.frames = time.frameCount;
    summary.virtualSeconds = time.realTime;
    summary.scaledSeconds = time.time;
    // Counts from the App's construction, so it includes setup and the time between runs, which
    // the pacing leaves out.
    summary.realSeconds = std::chrono::duration<double>(Clock::now() - started_).count();
    summary.warnings = log.Count(platform::LogLevel::Warning);
    summary.errors = log.Count(platform::LogLevel::Error);
    return summary;
}

std::string App::SummaryLine() {
    const Summary s = GetSummary();
    return fmt::format(
        "Summary: {} frames, {:.2f} s virtual ({:.2f} s scaled), {:.2f} s real, {} warning{}, {} "
        "error{}",
        s.frames, s.virtualSeconds, s.scaledSeconds, s.realSeconds, s.warnings,
        s.warnings == 1 ? "" : "s", s.errors, s.errors == 1 ? "" : "s");
}

}  // namespace app
