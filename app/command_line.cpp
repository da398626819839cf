#include "app/command_line.hpp"

#include <charconv>
#include <cmath>
#include <exception>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/app.hpp"
#include "app/autoplay/autoplayer.hpp"
#include "app/console/console.hpp"
#include "app/console/line_editor.hpp"
#include "app/console/standard_commands.hpp"
#include "app/exit_status.hpp"
#include "app/play_summary.hpp"
#include "app/play_watch.hpp"
#include "app/report/report_command.hpp"
#include "app/start_error.hpp"
#include "app/window_front_end.hpp"
#include "content/scenes.hpp"
#include "platform/engine/frame_profile.hpp"
#include "platform/engine/message_text.hpp"

namespace app {

namespace {

// The interactive console's history, in the data folder.
constexpr const char* kHistoryFile = "console_history";

// The rows of each table `play --profile` prints.
constexpr std::size_t kProfileRows = 12;

// A play whose game never asks to quit stops here, so that a stuck game still ends.
constexpr double kPlayLimitSeconds = 2 * 60 * 60;

// CLI11 reads "-1" as the largest unsigned number and accepts hexadecimal; a seed is written in
// decimal digits.
std::uint64_t ParseSeed(const std::string& text) {
    // from_chars takes no sign for an unsigned type, so "-1" fails at once. "0x1F" reads as 0 and
    // stops at the x, which the end check refuses; "12 " is refused the same way.
    std::uint64_t seed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw StartError("--seed: '" + text + "' is not a whole number from 0 to " +
                         std::to_string(std::numeric_limits<std::uint64_t>::max()));
    return seed;
}

// --screenshot-at's time: seconds of virtual time, 0 or more.
double ParseSeconds(const std::string& text) {
    double seconds = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(seconds) || seconds < 0.0)
        throw StartError("--screenshot-at: '" + text + "' is not a number of seconds (0 or more)");
    return seconds;
}

int Play(App& app, const AutoplayOptions& autoplay, bool allowErrors, bool profile,
         std::ostream& out, std::ostream& err) {
    if (!app.Options().quiet)
        out << "Checkpoint: playing from \"" << content::FirstScene() << "\", seed "
            << app.Options().seed << "\n";
    auto& engine = app.GetEngine();
    auto& player = Autoplayer::Attach(app, autoplay);
    const auto& watch = PlayWatch::Attach(app);
    const auto tally = PlayTally::Attach(engine);
    platform::FrameProfile frameProfile;
    if (profile)
        engine.SetProfile(&frameProfile);
    app.Start();
    if (!app.RunUntilQuit(kPlayLimitSeconds))
        engine.GetLog().Warning("play stopped after " +
                                std::to_string(static_cast<int>(kPlayLimitSeconds)) +
                                " s of virtual time without the game finishing");
    const AutoplayResult result = player.Result();
    const PlaySummary summary = PlaySummary::Gather(app, result, watch, tally.get());
    summary.Print(out);
    if (profile) {
        engine.SetProfile(nullptr);
        frameProfile.Print(out, kProfileRows);
    }
    // Last in the trace, so that a report can set its figures beside the printed ones.
    engine.TraceRecord("summary", summary.TraceFields());
    if (result.stuck) {
        err << "play: stuck for " << Autoplayer::kStuckSeconds
            << " virtual seconds while waiting for " << result.waitingFor << "\n";
        return kExitFailure;
    }
    // Failures the game handles by design (no fill, no internet) are counted in the summary; only
    // engine faults fail the play.
    const auto faults = engine.FaultCount();
    if (faults > 0 && !allowErrors) {
        err << "play: " << faults
            << " engine fault(s) during the play (--allow-errors accepts them)\n";
        return kExitFailure;
    }
    return kExitOk;
}

// A console on a terminal reads through the line editor (the process's standard input, which
// `in` then is), with its history in the data folder; any other input is read line by line.
int RunConsole(App& app, std::istream& in, std::ostream& out, std::ostream& err, bool interactive) {
    Console console(app);
    AddStandardCommands(console);
    app.Start();
    if (!interactive)
        return console.Run(in, out, err, false);
    LineEditor editor(console, app.GetEngine(), app.Options().dataDir / kHistoryFile, err);
    return console.Run(editor, out, err, true);
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::istream& in, std::ostream& out,
                   std::ostream& err, bool inIsTerminal) {
    CLI::App cli("Checkpoint: a border-checkpoint police game, played headless.", "checkpoint");
    std::string dataDir = "checkpoint-data";
    std::string trace;
    std::string seed = "1";
    std::string config;
    std::string script;
    bool realtime = false;
    bool quiet = false;
    bool verbose = false;
    bool offline = false;

    cli.add_option("--data", dataDir, "folder of stored settings and analytics, made if missing")
        ->type_name("DIR")
        ->capture_default_str();
    auto* traceOption =
        cli.add_option("--trace", trace, "write a JSON Lines trace of the run to FILE")
            ->type_name("FILE");
    cli.add_option("--seed", seed, "seed of every random draw")
        ->type_name("N")
        ->capture_default_str();
    cli.add_flag("--realtime", realtime, "pace frames to the wall clock");
    auto* quietOption = cli.add_flag("--quiet", quiet, "print only the summary; no log lines");
    cli.add_flag("--verbose", verbose, "also print information log lines")->excludes(quietOption);
    cli.add_option("--config", config, "JSON document whose sections override the defaults")
        ->type_name("FILE");
    cli.add_flag("--offline", offline, "run without connectivity");

    // The common options may also follow the subcommand; subcommands take this when made.
    cli.fallthrough();
    int days = 0;
    bool allowErrors = false;
    auto* daysOption =
        cli.add_option("--days", days,
                       "play, window --autoplay: this many days (every day when not given)")
            ->check(CLI::PositiveNumber);
    cli.add_flag("--allow-errors", allowErrors, "play: end with status 0 even after engine faults");
    bool profile = false;
    cli.add_flag("--profile", profile,
                 "play: then print the behaviours and systems that take the most real time per "
                 "frame");
    cli.add_subcommand("play", "play the game on its embedded defaults (the default)");
    auto* run = cli.add_subcommand("run", "run the console commands of SCRIPT, one a line");
    run->add_option("SCRIPT", script, "the script file")->type_name("FILE")->required();
    auto* console = cli.add_subcommand("console", "type console commands");
    std::string reportTrace;
    std::string reportOutput = "report.html";
    auto* report = cli.add_subcommand("report", "write an HTML report of the play a trace holds");
    report->add_option("TRACE", reportTrace, "the trace file (JSON Lines)")
        ->type_name("FILE")
        ->required();
    report->add_option("-o,--output", reportOutput, "the page to write")
        ->type_name("FILE")
        ->capture_default_str();
    WindowOptions windowOptions;
    std::vector<std::vector<std::string>> screenshots;
    auto* window =
        cli.add_subcommand("window", "play the game in a window, with keyboard and mouse");
    window->add_flag("--autoplay", windowOptions.autoplay, "the autoplayer plays; you watch");
    window->add_flag("--unpaced", windowOptions.unpaced,
                     "run on the virtual clock as fast as frames are drawn (for tests)");
    window
        ->add_option("--screenshot-at", screenshots,
                     "write a PNG of the window at SECONDS of virtual time (repeatable)")
        ->type_name("SECONDS FILE")
        ->expected(2)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    cli.require_subcommand(0, 1);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e, out, err) == 0 ? kExitOk : kExitUsage;
    }

    // A report reads a trace and nothing else: no game, no data folder.
    if (report->parsed())
        return RunReport(reportTrace, reportOutput, out, err);

    try {
        AppOptions options;
        options.dataDir = dataDir;
        if (traceOption->count() > 0) {
            if (trace.empty())
                throw StartError("--trace: the file name is empty");
            options.traceFile = trace;
        }
        options.seed = ParseSeed(seed);
        // The window follows the wall clock unless told to run unpaced.
        options.realtime = realtime || (window->parsed() && !windowOptions.unpaced);
        options.quiet = quiet;
        if (!quiet)
            options.consoleLog = verbose ? platform::LogLevel::Info : platform::LogLevel::Warning;
        options.offline = offline;

        AppConfig appConfig = config.empty() ? AppConfig() : AppConfig::Load(config);

        // Opened before anything is made, so that a mistyped name leaves no trace file behind.
        std::ifstream scriptFile;
        if (run->parsed()) {
            scriptFile.open(script);
            if (!scriptFile)
                throw StartError("script '" + script + "' cannot be read");
        }

        // Opened before anything is made, so that without a display no data folder or trace is.
        std::unique_ptr<WindowFrontEnd> gameWindow;
        if (window->parsed()) {
            for (const auto& pair : screenshots) {
                if (pair.size() != 2 || pair[1].empty())
                    throw StartError("--screenshot-at: give the SECONDS and then the FILE");
                windowOptions.screenshots.push_back({ParseSeconds(pair[0]), pair[1]});
            }
            if (daysOption->count() > 0)
                windowOptions.days = days;
            gameWindow = LoadWindowModule().open(windowOptions, err);
            if (!gameWindow)
                return kExitUsage;
        }

        App app(std::move(options), std::move(appConfig), out);
        int status = kExitOk;
        if (gameWindow)
            status = gameWindow->Run(app, allowErrors, out, err);
        else if (run->parsed())
            status = RunConsole(app, scriptFile, out, err, false);
        else if (console->parsed())
            status = RunConsole(app, in, out, err, inIsTerminal);
        else {
            AutoplayOptions autoplay;
            if (daysOption->count() > 0)
                autoplay.days = days;
            status = Play(app, autoplay, allowErrors, profile, out, err);
        }
        out << app.SummaryLine() << std::endl;
        return status;
    } catch (const StartError& e) {
        err << "checkpoint: " << platform::SanitizeMessage(e.what()) << std::endl;
        return kExitUsage;
    } catch (const std::exception& e) {
        err << "checkpoint: " << platform::SanitizeMessage(e.what()) << std::endl;
        return kExitFailure;
    }
}

}  // namespace app
