// Cost of the engine's frame loop: the OnFrame dispatch over many behaviours against the plainest
// loop of virtual calls that could do the same work, and the cost of resuming delayed routines.

#include <array>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/engine/engine.hpp"

namespace {

constexpr int kCount = 10'000;

// --- The ideal: one virtual call per object, nothing else ---------------------------------------
// Base has two implementations in this program (Counter and PaddedCounter below), so the compiler
// cannot turn the call into a direct one: it stays a real virtual call, like the engine's.

class Base {
  public:
    virtual ~Base() = default;
    virtual void Tick() = 0;
};

class Counter final : public Base {
  public:
    void Tick() override { ++ticks; }
    long ticks = 0;
};

void BM_IdealVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Base>> objects;
    objects.reserve(kCount);
    for (int i = 0; i < kCount; ++i)
        objects.push_back(std::make_unique<Counter>());
    for (auto _ : state) {
        for (auto& o : objects)
            o->Tick();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_IdealVirtualLoop);

// --- The engine: one frame with 10,000 active behaviours --------------------------------------

class FrameCounter final : public platform::Behaviour {
  public:
    void OnFrame() override { ++frames; }
    long frames = 0;
};

// The ideal loop again, over objects laid out in memory as the engine's are: each as large as a
// behaviour, made by make_shared, with a scene object's worth of memory allocated between them.
// It separates what the dispatch costs from what touching bigger, scattered objects costs.
class PaddedCounter final : public Base {
  public:
    void Tick() override { ++ticks; }
    char state[sizeof(FrameCounter) - sizeof(void*) - sizeof(long)] = {};
    long ticks = 0;
};

void BM_IdealVirtualLoopEngineLayout(benchmark::State& state) {
    std::vector<std::shared_ptr<Base>> objects;
    std::vector<std::shared_ptr<std::array<char, sizeof(platform::SceneObject)>>> between;
    objects.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        between.push_back(std::make_shared<std::array<char, sizeof(platform::SceneObject)>>());
        objects.push_back(std::make_shared<PaddedCounter>());
    }
    for (auto _ : state) {
        for (auto& o : objects)
            o->Tick();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_IdealVirtualLoopEngineLayout);

// Overrides every per-frame hook, as a heavy behaviour might.
class BusyBehaviour final : public platform::Behaviour {
  public:
    void OnPhysicsStep() override { ++calls; }
    void OnFrame() override { ++calls; }
    void OnAfterFrame() override { ++calls; }
    void OnInterfacePass() override { ++calls; }
    long calls = 0;
};

template <class B>
void BM_EngineFrame(benchmark::State& state) {
    platform::Engine engine;
    for (int i = 0; i < kCount; ++i)
        engine.CreateObject("object").AddBehaviour<B>();
    engine.Advance();  // the starts, out of the measurement
    for (auto _ : state) {
        engine.Advance();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_EngineFrame<FrameCounter>)->Name("BM_EngineFrame/OnFrameOnly");
BENCHMARK(BM_EngineFrame<BusyBehaviour>)->Name("BM_EngineFrame/EveryHook");

// A frame with nothing in it: the fixed cost of Advance.
void BM_EngineEmptyFrame(benchmark::State& state) {
    platform::Engine engine;
    for (auto _ : state)
        engine.Advance();
}
BENCHMARK(BM_EngineEmptyFrame);

// --- Routines ------------------------------------------------------------------------------------

class Waiter final : public platform::Behaviour {
  public:
    platform::Routine EveryFrame() {
        for (;;) {
            co_await platform::NextFrame();
            ++resumes;
        }
    }
    platform::Routine Forever() {
        co_await platform::WaitSeconds(1e12);
        ++resumes;
    }
    long resumes = 0;
};

// Every routine resumes every frame: the cost per resume is the frame's cost over kCount.
void BM_ResumeRoutines(benchmark::State& state) {
    platform::Engine engine;
    for (int i = 0; i < kCount; ++i) {
        auto& w = engine.CreateObject("waiter").AddBehaviour<Waiter>();
        (void)w.StartRoutine(w.EveryFrame());
    }
    engine.Advance();
    for (auto _ : state) {
        engine.Advance();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ResumeRoutines);

// Routines that are waiting but not due: what checking them costs.
void BM_WaitingRoutinesNotDue(benchmark::State& state) {
    platform::Engine engine;
    for (int i = 0; i < kCount; ++i) {
        auto& w = engine.CreateObject("waiter").AddBehaviour<Waiter>();
        (void)w.StartRoutine(w.Forever());
    }
    engine.Advance();
    for (auto _ : state) {
        engine.Advance();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_WaitingRoutinesNotDue);

}  // namespace

BENCHMARK_MAIN();
