#include "app/command_line.hpp"

#include <charconv>
#include <exception>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/app.hpp"
#include "app/autoplay/autoplayer.hpp"
#include "app/autoplay/play_summary.hpp"
#include "app/console/console.hpp"
#include "app/console/standard_commands.hpp"
#include "app/exit_status.hpp"
#include "app/start_error.hpp"
#include "content/scenes.hpp"
#include "platform/engine/message_text.hpp"

namespace app {

namespace {

// A play whose game never asks to quit stops here, so that a stuck game still ends.
constexpr double kPlayLimitSeconds = 2 * 60 * 60;

// CLI11 reads "-1" as the largest unsigned number and accepts hexadecimal; a seed is written in
// decimal digits.
std::uint64_t ParseSeed(const std::string& text) {
    std::uint64_t seed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw StartError("--seed: '" + text + "' is not a whole number from 0 to " +
                         std::to_string(std::numeric_limits<std::uint64_t>::max()));
    return seed;
}

int Play(App& app, const AutoplayOptions& autoplay, bool allowErrors, std::ostream& out,
         std::ostream& err) {
    if (!app.Options().quiet)
        out << "Checkpoint: playing from \"" << content::FirstScene() << "\", seed "
            << app.Options().seed << "\n";
    auto& engine = app.GetEngine();
    auto& player = Autoplayer::Attach(app, autoplay);
    app.Start();
    if (!app.RunUntilQuit(kPlayLimitSeconds))
        engine.GetLog().Warning("play stopped after " +
                                std::to_string(static_cast<int>(kPlayLimitSeconds)) +
                                " s of virtual time without the game finishing");
    const AutoplayResult result = player.Result();
    PlaySummary::Gather(app, result, player.Requested()).Print(out);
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

int RunConsole(App& app, std::istream& in, std::ostream& out, std::ostream& err, bool interactive) {
    Console console(app);
    AddStandardCommands(console);
    app.Start();
    return console.Run(in, out, err, interactive);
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
        cli.add_option("--days", days, "play: this many days (every day when not given)")
            ->check(CLI::PositiveNumber);
    cli.add_flag("--allow-errors", allowErrors, "play: end with status 0 even after engine faults");
    cli.add_subcommand("play", "play the game on its embedded defaults (the default)");
    auto* run = cli.add_subcommand("run", "run the console commands of SCRIPT, one a line");
    run->add_option("SCRIPT", script, "the script file")->type_name("FILE")->required();
    auto* console = cli.add_subcommand("console", "type console commands");
    cli.require_subcommand(0, 1);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e, out, err) == 0 ? kExitOk : kExitUsage;
    }

    try {
        AppOptions options;
        options.dataDir = dataDir;
        if (traceOption->count() > 0) {
            if (trace.empty())
                throw StartError("--trace: the file name is empty");
            options.traceFile = trace;
        }
        options.seed = ParseSeed(seed);
        options.realtime = realtime;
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

        App app(std::move(options), std::move(appConfig), out);
        int status = kExitOk;
        if (run->parsed())
            status = RunConsole(app, scriptFile, out, err, false);
        else if (console->parsed())
            status = RunConsole(app, in, out, err, inIsTerminal);
        else {
            AutoplayOptions autoplay;
            if (daysOption->count() > 0)
                autoplay.days = days;
            status = Play(app, autoplay, allowErrors, out, err);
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
