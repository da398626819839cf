// Saves per second of the SQLite stored settings: one key written and saved, the pattern of the
// game saving progress or coins after each change. Each save is one commit to the write-ahead log,
// so the figure depends on the disk the temporary folder lives on.

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/engine/log.hpp"
#include "platform/storage/sqlite_settings.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

// The measured loop: the coin balance changed and saved, once an iteration. Each save is also
// timed on its own, for the median and the 99th percentile (p50_us, p99_us).
void SaveCoinsEachIteration(benchmark::State& state, platform::SqliteSettings& settings) {
    std::int32_t coins = 0;
    std::vector<double> micros;
    micros.reserve(1 << 16);
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        settings.SetInt("Coins", ++coins);
        if (!settings.Save())
            state.SkipWithError("save failed");
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started)
                .count());
    }
    state.SetItemsProcessed(state.iterations());
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double share) {
        return micros.empty() ? 0.0
                              : micros[std::min(micros.size() - 1,
                                                static_cast<std::size_t>(share * micros.size()))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["saves_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void SaveOneKey(benchmark::State& state) {
    testing_support::TempFolder folder;
    platform::Log log;
    auto settings = platform::SqliteSettings::Open(folder.Path() / "settings.db", log);
    SaveCoinsEachIteration(state, *settings);
}
BENCHMARK(SaveOneKey)->UseRealTime();

// The same with a store that already holds a few hundred keys, as after a long game.
void SaveOneKeyAmongMany(benchmark::State& state) {
    testing_support::TempFolder folder;
    platform::Log log;
    auto settings = platform::SqliteSettings::Open(folder.Path() / "settings.db", log);
    for (int i = 0; i < 500; ++i)
        settings->SetString("key" + std::to_string(i), "0.004");
    settings->Save();
    SaveCoinsEachIteration(state, *settings);
}
BENCHMARK(SaveOneKeyAmongMany)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
