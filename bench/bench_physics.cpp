// Rigid bodies at rest on a floor, far enough apart not to touch: the world's cost per body as
// the count doubles. A linear world costs the same per body at 5,000 as at 10,000.

#include <benchmark/benchmark.h>

#include "platform/engine/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"

namespace {

void RigidBodies(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    platform::Engine engine;
    engine.SetFrameTime(0.02);  // one physics step a frame
    engine.AddSystem<platform::PhysicsWorld>(engine);
    auto& floor = engine.CreateObject("Floor");
    floor.GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    floor.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(1000.0f, 1.0f, 1000.0f)},
                                           false);
    for (int i = 0; i < count; ++i) {
        auto& box = engine.CreateObject("Box");
        box.GetTransform().SetLocalPosition({static_cast<float>(i % 100) * 3.0f - 150.0f, 0.5f,
                                             static_cast<float>(i / 100) * 3.0f - 150.0f});
        box.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(1.0f)}, false);
        box.AddBehaviour<platform::RigidBody>();
    }
    engine.Advance();
    for (auto _ : state)
        engine.Advance();
    state.counters["bodies"] = count;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(RigidBodies)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
