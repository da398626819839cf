// The one table of performance figures scripts/bench ends with: reads the JSON results the
// benchmark programs wrote to FOLDER, measures start-up and peak memory of the checkpoint
// program itself, and prints each figure beside its aim, as a ratio where it has a baseline in
// the same run.
//
//   figures_table FOLDER CHECKPOINT

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

// Collects rows of text and prints them together at the end, so a missing result costs one cell
// rather than the whole table. Benchmark figures go from the JSON files through ReadRuns into one
// map, from which Seconds and Counter pull optional numbers; an empty optional passes through the
// ratio and formatting steps and comes out as "not measured". Run then starts the given program as
// a child process for the start-up and memory rows. The aims are plain text printed beside the
// values: nothing compares the two, and the exit status does not depend on them.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Every run of every result file, by benchmark name (the mean when repetitions were asked for).
std::map<std::string, nlohmann::json> ReadRuns(const fs::path& folder) {
    // Keyed by the cleaned name alone across the whole folder, so when two entries share a name
    // the one read last wins. With repetitions the mean comes after the single runs in Google
    // Benchmark's output, and so replaces them.
    std::map<std::string, nlohmann::json> runs;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path());
        // The false turns off exceptions: a truncated or malformed file gives a discarded value
        // and is skipped.
        const auto document = nlohmann::json::parse(in, nullptr, false);
        if (document.is_discarded() || !document.contains("benchmarks"))
            continue;
        for (const auto& run : document["benchmarks"]) {
            // run_name is preferred because, in an aggregate, name carries a suffix such as
            // "_mean" that the lookups in main would not match.
            std::string name = run.value("run_name", run.value("name", ""));
            // Without the settings Google Benchmark adds to a name ("/iterations:3").
            for (const char* setting : {"/iterations:", "/min_time:", "/repeats:"})
                if (const auto at = name.find(setting); at != std::string::npos)
                    name = name.substr(0, at) +
                           name.substr(std::min(name.find('/', at + 1), name.size()));
            // Medians, deviations and other aggregates share the run_name, so without this check
            // they would overwrite the mean.
            if (run.value("run_type", "") == "aggregate" &&
                run.value("aggregate_name", "") != "mean")
                continue;
            runs[name] = run;
        }
    }
    return runs;
}

// Seconds of real time per iteration.
std::optional<double> Seconds(const std::map<std::string, nlohmann::json>& runs,
                              const std::string& name) {
    // The result is real_time divided by the number of its units in a second: 2.5 with unit "us"
    // gives 2.5 / 1e6 = 0.0000025 s. A missing or unknown unit counts as nanoseconds.
    const auto found = runs.find(name);
    if (found == runs.end() || !found->second.contains("real_time"))
        return std::nullopt;
    static const std::map<std::string, double> perSecond{
        {"ns", 1e9}, {"us", 1e6}, {"ms", 1e3}, {"s", 1.0}};
    const auto unit = perSecond.find(found->second.value("time_unit", "ns"));
    return found->second["real_time"].get<double>() /
           (unit == perSecond.end() ? 1e9 : unit->second);
}

// User counters sit in a run's JSON object beside the built-in fields, so they are looked up
// directly by name.
std::optional<double> Counter(const std::map<std::string, nlohmann::json>& runs,
                              const std::string& name, const std::string& counter) {
    const auto found = runs.find(name);
    if (found == runs.end() || !found->second.contains(counter))
        return std::nullopt;
    return found->second[counter].get<double>();
}

// A status of -1 means there was no normal exit: the spawn or the wait failed, or a signal ended
// the child. Check it before using the other fields, since the time is filled in even then.
struct Child {
    double seconds = 0.0;
    long peakKilobytes = 0;
    int status = -1;
};

// Runs the program with `args` (no shell), output thrown away; its wall time and peak memory.
Child Run(const std::vector<std::string>& args) {
    // These pointers refer to the strings in args, which outlive the child's launch, and the list
    // must end with a null pointer. posix_spawn does not search PATH, so the first argument has to
    // be a usable path.
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Child child;
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        // wait4 reports the usage of this one child; getrusage with RUSAGE_CHILDREN would give the
        // largest peak of all children so far, mixing the start-up runs into the play figure.
        // ru_maxrss is in kilobytes on Linux.
        if (wait4(pid, &status, 0, &usage) == pid) {
            child.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            child.peakKilobytes = usage.ru_maxrss;
        }
    }
    child.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// Takes a copy so that sorting leaves the caller's values alone. Five values give index 2, the
// middle one; an even count gives the upper of the middle two.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

std::string Or(const std::optional<std::string>& text) {
    return text.value_or("not measured");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: figures_table FOLDER CHECKPOINT\n";
        return 2;
    }
    const fs::path folder = argv[1];
    const std::string checkpoint = argv[2];
    const auto runs = ReadRuns(folder);
    std::vector<std::array<std::string, 3>> rows;
    const auto add = [&](std::string figure, std::optional<std::string> value, std::string aim) {
        rows.push_back({std::move(figure), Or(value), std::move(aim)});
    };
    // The pattern is a run-time argument, which fmt accepts only through fmt::runtime; a pattern
    // that does not fit a double throws instead of failing to compile.
    const auto format = [](const char* pattern,
                           std::optional<double> v) -> std::optional<std::string> {
        if (!v)
            return std::nullopt;
        return fmt::format(fmt::runtime(pattern), *v);
    };
    const auto ratio = [](std::optional<double> a,
                          std::optional<double> b) -> std::optional<double> {
        // Written as a negated comparison so that a NaN baseline is refused along with zero and
        // negative ones.
        if (!a || !b || !(*b > 0.0))
            return std::nullopt;
        return *a / *b;
    };

    add("default playthrough, virtual s per real s",
        format("{:.0f}x", Counter(runs, "WholePlaythrough", "speed_up")), ">= 5,000x");
    add("idle frame of \"GameplayFinal 1\"",
        format("{:.2f} us",
               [&]() -> std::optional<double> {
                   const auto s = Seconds(runs, "IdleGameplayFrame");
                   return s ? std::optional<double>(*s * 1e6) : std::nullopt;
               }()),
        "<= 3 us");
    add("OnFrame dispatch, 10,000 behaviours / plain virtual-call loop",
        format("{:.2f}x", ratio(Seconds(runs, "BM_EngineFrame/OnFrameOnly"),
                                Seconds(runs, "BM_IdealVirtualLoop"))),
        "<= 1.2x");
    add("  the same / the plain loop over the engine's memory layout",
        format("{:.2f}x", ratio(Seconds(runs, "BM_EngineFrame/OnFrameOnly"),
                                Seconds(runs, "BM_IdealVirtualLoopEngineLayout"))),
        "");
    add("SmoothWaypointFollower / plain arithmetic on the same route",
        format("{:.2f}x",
               ratio(Seconds(runs, "FollowerBehaviours"), Seconds(runs, "FollowerPlainLoop"))),
        "<= 3x");
    // Each time is first divided by its own body count: 4 ms for 10,000 and 2 ms for 5,000 are
    // both 0.4 us per body, hence 1.00x.
    add("rigid bodies, time per body at 10,000 / at 5,000",
        format("{:.2f}x", ratio(ratio(Seconds(runs, "RigidBodies/10000"), 10000.0),
                                ratio(Seconds(runs, "RigidBodies/5000"), 5000.0))),
        "1.0x (linear)");
    // UseRealTime adds "/real_time" to the benchmark's name, and ReadRuns leaves that suffix in
    // place.
    const auto p50 = Counter(runs, "SaveOneKey/real_time", "p50_us");
    const auto p99 = Counter(runs, "SaveOneKey/real_time", "p99_us");
    add("one stored-settings save (SetInt and Save), p50 / p99",
        p50 && p99 ? std::optional<std::string>(fmt::format("{:.0f} us / {:.0f} us", *p50, *p99))
                   : std::nullopt,
        "p99 <= 200 us");
    add("analytics event sent (name, JSON line, write)",
        format("{:.2f} us",
               [&]() -> std::optional<double> {
                   const auto s = Seconds(runs, "SendEvent/real_time");
                   return s ? std::optional<double>(*s * 1e6) : std::nullopt;
               }()),
        "");

    // The program itself: start-up of a run of an empty script, on a data folder made by the
    // first run, median of five; then the peak memory of one whole play.
    const fs::path data = folder / "figures-data";
    const fs::path script = folder / "empty-script.txt";
    std::ofstream(script).close();
    std::vector<double> starts;
    bool started = true;
    // Six runs for five timings: run 0 creates the data folder and is not timed, but its exit
    // status still counts, and one failure in any run leaves the row unmeasured.
    for (int i = 0; i < 6; ++i) {
        const Child c =
            Run({checkpoint, "run", script.string(), "--data", data.string(), "--quiet"});
        started = started && c.status == 0;
        if (i > 0)
            starts.push_back(c.seconds);
    }
    add("start-up, run of an empty script (median of five)",
        started ? format("{:.1f} ms", Median(starts) * 1e3) : std::nullopt, "<= 8 ms");
    // Removes what the script runs stored, so the full play starts from an empty data folder.
    fs::remove_all(data);
    const Child play = Run({checkpoint, "play", "--data", data.string(), "--quiet"});
    add("peak resident memory, full play",
        play.status == 0 ? format("{:.1f} MB", play.peakKilobytes / 1024.0) : std::nullopt,
        "<= 32 MB");
    fs::remove_all(data);

    // The first column is as wide as the longest figure name; the nested braces in the formats
    // below take this width as an argument.
    std::size_t width = 0;
    for (const auto& r : rows)
        width = std::max(width, r[0].size());
    std::cout << fmt::format("\n{:<{}}  {:>18}  {}\n", "figure", width, "now", "aim");
    for (const auto& r : rows)
        std::cout << fmt::format("{:<{}}  {:>18}  {}\n", r[0], width, r[1], r[2]);
    return 0;
}
