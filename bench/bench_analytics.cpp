// One analytics event sent to the service with its file sink: the name checked, the JSON line
// made and written to analytics.jsonl (flushed per event), as the game sends each of its events.

#include <benchmark/benchmark.h>

#include "platform/engine/engine.hpp"
#include "platform/services/analytics_service.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

void SendEvent(benchmark::State& state) {
    testing_support::TempFolder folder;
    platform::Engine engine;
    platform::AnalyticsService service(engine, folder.Path() / "analytics.jsonl");
    std::int64_t day = 0;
    for (auto _ : state) {
        if (!service.LogEvent("Day_Completed", {{"Day", ++day}, {"Ads", std::string("BANNER")}}))
            state.SkipWithError("the event was refused");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SendEvent)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
