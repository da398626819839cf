// What the waypoint movers cost: 500 vehicles following routes for 10 virtual seconds, as
// behaviours in the engine, against a plain loop doing the same vector maths on arrays. The figure
// to watch is the cost per vehicle-frame (per vehicle-step for the physics follower) and the
// ratio of the two, printed after the run.
//
//   CarMovement            600 frames of 1/60 s, transforms moved by the behaviour
//   SmoothWaypointFollower 500 physics steps of 0.02 s, the physics world stepping the bodies
//                          (its own cost is part of the figure, and is also measured alone; the
//                          plain loop integrates the positions itself)

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtx/norm.hpp>

#include "game/checkpoint/car_movement.hpp"
#include "game/checkpoint/smooth_waypoint_follower.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"

namespace {

constexpr int kVehicles = 500;
constexpr int kWheels = 4;
constexpr int kWaypoints = 12;
constexpr double kFrameTime = 1.0 / 60.0;
constexpr int kFrames = 600;  // ten seconds
constexpr float kFixedStep = 0.02f;
constexpr int kSteps = 500;  // ten seconds
constexpr float kSpeed = 5.0f;

// A zigzag of legs about 6.7 units long: 80 units, more than the 50 that ten seconds drive, so
// every vehicle is still driving at the end.
glm::vec3 Start(int vehicle) {
    return {static_cast<float>(vehicle % 25) * 12.0f, 0.0f,
            static_cast<float>(vehicle / 25) * 90.0f};
}
std::vector<glm::vec3> RoutePoints(int vehicle) {
    std::vector<glm::vec3> points;
    for (int k = 1; k <= kWaypoints; ++k)
        points.push_back(Start(vehicle) +
                         glm::vec3(k % 2 ? 3.0f : -3.0f, 0.0f, static_cast<float>(k) * 6.0f));
    return points;
}

// --- CarMovement --------------------------------------------------------------------------------

void CarMovementBehaviours(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<platform::Engine>(platform::EngineOptions{kFrameTime});
        {
            auto batch = engine->BeginBatch();
            // One vehicle more than measured: the first mover started is removed by the next one.
            for (int v = -1; v < kVehicles; ++v) {
                const int at = v < 0 ? 0 : v;
                auto& car = engine->CreateObject("Car" + std::to_string(v));
                car.GetTransform().SetLocalPosition(Start(at));
                auto& mover = car.AddBehaviour<game::CarMovement>();
                mover.moveSpeed = kSpeed;
                for (glm::vec3 p : RoutePoints(at)) {
                    auto& point = engine->CreateObject("Waypoint");
                    point.GetTransform().SetLocalPosition(p);
                    mover.waypoints.emplace_back(point);
                }
                for (int w = 0; w < kWheels; ++w)
                    mover.wheelTransforms.emplace_back(engine->CreateObject("Wheel", &car));
            }
        }
        engine->RunFrames(1);  // starts, registration and the removal of the extra mover
        state.ResumeTiming();

        engine->RunFrames(kFrames);

        state.PauseTiming();
        benchmark::DoNotOptimize(engine->FindByName("Car0")->GetTransform().LocalPosition());
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["vehicle_frames"] = benchmark::Counter(
        static_cast<double>(kVehicles) * kFrames,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same step on arrays: turn, move with the landing snap, spin the wheels, arrive.
struct PlainCars {
    std::vector<glm::vec3> position;
    std::vector<glm::quat> rotation;
    std::vector<glm::quat> wheels;
    std::vector<glm::vec3> points;
    std::vector<int> index;
    std::vector<float> speed;

    PlainCars() {
        for (int v = 0; v < kVehicles; ++v) {
            position.push_back(Start(v));
            rotation.emplace_back(1.0f, 0.0f, 0.0f, 0.0f);
            for (int w = 0; w < kWheels; ++w)
                wheels.emplace_back(1.0f, 0.0f, 0.0f, 0.0f);
            for (glm::vec3 p : RoutePoints(v))
                points.push_back(p);
            index.push_back(0);
            speed.push_back(kSpeed);
        }
    }

    void Frame(float deltaTime) {
        for (int v = 0; v < kVehicles; ++v) {
            if (index[v] >= kWaypoints)
                continue;
            const glm::vec3 target = points[v * kWaypoints + index[v]];
            const glm::vec3 toTarget = target - position[v];
            const float distance = glm::length(toTarget);
            const glm::vec3 direction = distance > 0.00001f ? toTarget / distance : glm::vec3(0.0f);
            rotation[v] =
                platform::Slerp(rotation[v], platform::LookRotation(direction), deltaTime * 5.0f);
            float step = speed[v] * deltaTime;
            if (!(std::isfinite(step) && step >= 0.0f))
                step = 0.0f;
            glm::vec3 moved = platform::MoveTowards(position[v], target, step);
            const bool arrived = glm::length2(moved - target) < 1e-10f;
            if (arrived)
                moved = target;
            position[v] = moved;
            const glm::quat spin = glm::angleAxis(glm::radians(step * 100.0f), platform::kRight);
            for (int w = 0; w < kWheels; ++w) {
                glm::quat& wheel = wheels[v * kWheels + w];
                wheel = glm::normalize(wheel * spin);
            }
            if (arrived)
                ++index[v];
        }
    }
};

void CarMovementPlainLoop(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto cars = std::make_unique<PlainCars>();
        cars->Frame(static_cast<float>(kFrameTime));  // as the behaviours' starting frame
        state.ResumeTiming();

        for (int f = 0; f < kFrames; ++f) {
            cars->Frame(static_cast<float>(kFrameTime));
            benchmark::ClobberMemory();
        }

        state.PauseTiming();
        benchmark::DoNotOptimize(cars->position.data());
        cars.reset();
        state.ResumeTiming();
    }
    state.counters["vehicle_frames"] = benchmark::Counter(
        static_cast<double>(kVehicles) * kFrames,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// --- SmoothWaypointFollower ---------------------------------------------------------------------

// The followers' vehicles in the physics world; `withFollowers` false gives them a velocity once
// and lets physics alone carry them, the share of the figure that is the world's own.
void FollowerWorld(benchmark::State& state, bool withFollowers) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<platform::Engine>(
            platform::EngineOptions{static_cast<double>(kFixedStep)});
        engine->AddSystem<platform::PhysicsWorld>(*engine);
        {
            auto batch = engine->BeginBatch();
            for (int v = 0; v < kVehicles; ++v) {
                auto& car = engine->CreateObject("Car" + std::to_string(v));
                car.GetTransform().SetLocalPosition(Start(v));
                car.AddBehaviour<platform::RigidBody>().SetUseGravity(false);
                if (!withFollowers)
                    continue;
                auto& follower = car.AddBehaviour<game::SmoothWaypointFollower>();
                follower.moveSpeed = kSpeed;
                for (glm::vec3 p : RoutePoints(v)) {
                    auto& point = engine->CreateObject("Waypoint");
                    point.GetTransform().SetLocalPosition(p);
                    follower.waypoints.emplace_back(point);
                }
            }
        }
        if (!withFollowers)
            for (auto* body : engine->FindBehaviours<platform::RigidBody>())
                body->SetVelocity({0.0f, 0.0f, kSpeed});
        engine->RunFrames(1);
        state.ResumeTiming();

        engine->RunFrames(kSteps);  // one physics step a frame

        state.PauseTiming();
        benchmark::DoNotOptimize(engine->FindByName("Car0")->GetTransform().LocalPosition());
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["vehicle_steps"] = benchmark::Counter(
        static_cast<double>(kVehicles) * kSteps,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void FollowerBehaviours(benchmark::State& state) {
    FollowerWorld(state, true);
}
void FollowerPhysicsOnly(benchmark::State& state) {
    FollowerWorld(state, false);
}

struct PlainFollowers {
    std::vector<glm::vec3> position;
    std::vector<glm::vec3> velocity;
    std::vector<glm::quat> rotation;
    std::vector<glm::vec3> points;
    std::vector<int> index;

    PlainFollowers() {
        for (int v = 0; v < kVehicles; ++v) {
            position.push_back(Start(v));
            velocity.emplace_back(0.0f);
            rotation.emplace_back(1.0f, 0.0f, 0.0f, 0.0f);
            for (glm::vec3 p : RoutePoints(v))
                points.push_back(p);
            index.push_back(0);
        }
    }

    void Step(float dt) {
        for (int v = 0; v < kVehicles; ++v) {
            glm::vec3 offset = points[v * kWaypoints + index[v]] - position[v];
            offset.y = 0.0f;
            const float distance = glm::length(offset);
            if (distance <= 0.1f) {
                index[v] = (index[v] + 1) % kWaypoints;
            } else {
                const glm::vec3 direction = offset / distance;
                rotation[v] =
                    platform::Slerp(rotation[v], platform::LookRotation(direction), 5.0f * dt);
                velocity[v] = direction * kSpeed;
            }
            position[v] += velocity[v] * dt;
        }
    }
};

void FollowerPlainLoop(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto followers = std::make_unique<PlainFollowers>();
        state.ResumeTiming();

        for (int s = 0; s < kSteps; ++s) {
            followers->Step(kFixedStep);
            benchmark::ClobberMemory();
        }

        state.PauseTiming();
        benchmark::DoNotOptimize(followers->position.data());
        followers.reset();
        state.ResumeTiming();
    }
    state.counters["vehicle_steps"] = benchmark::Counter(
        static_cast<double>(kVehicles) * kSteps,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(CarMovementBehaviours)->Unit(benchmark::kMillisecond);
BENCHMARK(CarMovementPlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(FollowerBehaviours)->Unit(benchmark::kMillisecond);
BENCHMARK(FollowerPhysicsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(FollowerPlainLoop)->Unit(benchmark::kMillisecond);

// Prints the usual table, then the cost per vehicle-frame of each pair and their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Colours only on a terminal.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Single runs, or the mean of repetitions when they are asked for.
            const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if ((run.run_type != Run::RT_Iteration && !mean) || run.error_occurred ||
                run.iterations == 0)
                continue;
            const std::string& name = run.run_name.function_name;
            const double units = name.starts_with("CarMovement") ? double(kVehicles) * kFrames
                                                                 : double(kVehicles) * kSteps;
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            nanoseconds_[name] = seconds / units * 1e9;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        Compare("CarMovementBehaviours", "CarMovementPlainLoop", "vehicle-frame");
        Compare("FollowerBehaviours", "FollowerPlainLoop", "vehicle-step");
        // What the followers add to the world's own stepping, against the same plain loop.
        const auto all = nanoseconds_.find("FollowerBehaviours");
        const auto world = nanoseconds_.find("FollowerPhysicsOnly");
        const auto plain = nanoseconds_.find("FollowerPlainLoop");
        if (all != nanoseconds_.end() && world != nanoseconds_.end() && plain != nanoseconds_.end())
            std::printf(
                "FollowerBehaviours beyond physics alone: %.1f ns per vehicle-step: %.2fx\n",
                all->second - world->second, (all->second - world->second) / plain->second);
    }

  private:
    void Compare(const std::string& engine, const std::string& plain, const char* unit) {
        const auto e = nanoseconds_.find(engine);
        const auto p = nanoseconds_.find(plain);
        if (e == nanoseconds_.end() || p == nanoseconds_.end())
            return;
        std::printf("%s: %.1f ns per %s, plain loop %.1f ns: %.2fx\n", engine.c_str(), e->second,
                    unit, p->second, e->second / p->second);
    }

    std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
