// Saves per second of the SQLite stored settings: one key written and saved, the pattern of the
// game saving progress or coins after each change. Each save is a durable commit (fsync), so the
// figure depends on the disk the temporary folder lives on.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/engine/log.hpp"
#include "platform/storage/sqlite_settings.hpp"

namespace {

namespace fs = std::filesystem;

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "bench_storage_XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

void SaveOneKey(benchmark::State& state) {
    TempFolder folder;
    platform::Log log;
    auto settings = platform::SqliteSettings::Open(folder.Path() / "settings.db", log);
    std::int32_t coins = 0;
    for (auto _ : state) {
        settings->SetInt("Coins", ++coins);
        if (!settings->Save())
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["saves_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(SaveOneKey)->UseRealTime();

// The same with a store that already holds a few hundred keys, as after a long game.
void SaveOneKeyAmongMany(benchmark::State& state) {
    TempFolder folder;
    platform::Log log;
    auto settings = platform::SqliteSettings::Open(folder.Path() / "settings.db", log);
    for (int i = 0; i < 500; ++i)
        settings->SetString("key" + std::to_string(i), "0.004");
    settings->Save();
    std::int32_t coins = 0;
    for (auto _ : state) {
        settings->SetInt("Coins", ++coins);
        if (!settings->Save())
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["saves_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(SaveOneKeyAmongMany)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
