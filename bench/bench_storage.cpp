// Saves per second of the SQLite stored settings: one key written and saved, the pattern of the
// game saving progress or coins after each change. Each save is a durable commit (fsync), so the
// figure depends on the disk the temporary folder lives on.

#include <string>

#include <benchmark/benchmark.h>

#include "platform/engine/log.hpp"
#include "platform/storage/sqlite_settings.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

// The measured loop: the coin balance changed and saved, once an iteration.
void SaveCoinsEachIteration(benchmark::State& state, platform::SqliteSettings& settings) {
    std::int32_t coins = 0;
    for (auto _ : state) {
        settings.SetInt("Coins", ++coins);
        if (!settings.Save())
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations());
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
