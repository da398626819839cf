// The whole default playthrough, as `checkpoint play` runs it on the embedded defaults: splash,
// menu and every authored day, played by the autoplayer on the virtual clock. The figure that
// matters is the speed-up, virtual seconds played per real second.

#include <chrono>
#include <sstream>

#include <benchmark/benchmark.h>

#include "app/app.hpp"
#include "app/app_config.hpp"
#include "app/autoplay/autoplayer.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

void WholePlaythrough(benchmark::State& state) {
    double virtualSeconds = 0.0;
    double realSeconds = 0.0;
    bool finished = true;
    for (auto _ : state) {
        testing_support::TempFolder folder;  // a fresh data folder: the game starts on day 1
        app::AppOptions options;
        options.dataDir = folder.Path();
        options.quiet = true;
        std::ostringstream out;
        const auto started = std::chrono::steady_clock::now();
        app::App app(options, app::AppConfig(), out);
        auto& player = app::Autoplayer::Attach(app, {});
        app.Start();
        app.RunUntilQuit(2 * 60 * 60);
        realSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        virtualSeconds += app.GetEngine().GetTime().realTime;
        finished = finished && player.Result().finished;
    }
    state.counters["virtual_s"] = virtualSeconds / static_cast<double>(state.iterations());
    state.counters["speed_up"] = realSeconds > 0.0 ? virtualSeconds / realSeconds : 0.0;
    if (!finished)
        state.SkipWithError("the playthrough did not finish");
}
BENCHMARK(WholePlaythrough)->Unit(benchmark::kMillisecond)->Iterations(3);

// A frame of "GameplayFinal 1" with nobody at the controls, once the scene has settled.
void IdleGameplayFrame(benchmark::State& state) {
    testing_support::TempFolder folder;
    app::AppOptions options;
    options.dataDir = folder.Path();
    options.quiet = true;
    std::ostringstream out;
    app::App app(options, app::AppConfig(), out);
    app.Start();
    auto& engine = app.GetEngine();
    if (!engine.LoadSceneNow("GameplayFinal 1")) {
        state.SkipWithError("no scene \"GameplayFinal 1\"");
        return;
    }
    engine.RunFrames(600);
    for (auto _ : state)
        engine.Advance();
}
BENCHMARK(IdleGameplayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
