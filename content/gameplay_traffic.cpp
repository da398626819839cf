#include "content/gameplay_traffic.hpp"

#include <string>
#include <utility>

#include <fmt/format.h>

#include "content/scene_parts.hpp"
#include "content/traffic_routes.hpp"
#include "game/checkpoint/car_movement.hpp"
#include "game/checkpoint/smooth_waypoint_follower.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"

namespace content {

namespace {

// The loops' frame: their near corners, where the cars swing round, lie well beyond the counted
// line (z = 14) and the approved end point.
constexpr glm::vec3 kLoopsFrame{0.0f, 0.0f, 8.0f};
constexpr float kDeliverySpeed = 5.0f;

void Wheels(platform::Engine& engine, platform::SceneObject& car) {
    const glm::vec3 wheels[] = {
        {-0.9f, 0.35f, 1.4f}, {0.9f, 0.35f, 1.4f}, {-0.9f, 0.35f, -1.4f}, {0.9f, 0.35f, -1.4f}};
    for (std::size_t i = 0; i < std::size(wheels); ++i)
        VisiblePart(engine, "Wheel" + std::to_string(i), car, wheels[i],
                    platform::ShapeKind::Cylinder, {0.7f, 0.25f, 0.7f}, {0.1f, 0.1f, 0.1f, 1.0f});
}

}  // namespace

void DailyDrive::OnEnable() {
    // The day manager restarts a day a second after it begins (its objects are disabled and
    // enabled afresh): the car is already on its way by then.
    if (std::exchange(setOff_, true))
        return;
    loops_.clear();
    lastIndex_.clear();
    for (auto* follower : GetEngine().FindBehaviours<game::SmoothWaypointFollower>()) {
        loops_.emplace_back(follower);
        lastIndex_.push_back(follower->CurrentWaypointIndex());
    }
    reached_ = 0;
    platform::SceneObject* vehicle = car.Get();
    if (!vehicle || route.empty()) {
        LogWarning("DailyDrive: no delivery car or no route; the car stays where it is");
        return;
    }
    auto& pose = vehicle->GetTransform();
    pose.SetPosition(start);
    if (const platform::SceneObject* first = route.front().Get())
        pose.SetRotation(platform::LookRotation(first->GetTransform().Position() - start));
    auto& mover = vehicle->AddBehaviour<game::CarMovement>();
    mover.waypoints = route;
    mover.moveSpeed = speed;
    for (platform::Transform* part : pose.Children())
        if (part->Object().Name().starts_with("Wheel"))
            mover.wheelTransforms.emplace_back(part->Object());
    parked_ = false;
    LogInfo("The delivery car sets off down the shoulder");
    onSetOff.Invoke();
}

void DailyDrive::OnFrame() {
    for (std::size_t i = 0; i < loops_.size(); ++i) {
        const game::SmoothWaypointFollower* follower = loops_[i].Get();
        if (!follower)
            continue;
        if (const int index = follower->CurrentWaypointIndex(); index != lastIndex_[i]) {
            lastIndex_[i] = index;
            ++reached_;
        }
    }
    if (parked_)
        return;
    const platform::SceneObject* vehicle = car.Get();
    if (!vehicle)
        return;
    // Earlier days' movers may still be on the car (the rule removes only the registered one),
    // finished; the car has parked when none is driving.
    for (const auto* mover : vehicle->GetBehaviours<game::CarMovement>())
        if (!mover->IsDestroyed() && !mover->Finished())
            return;
    parked_ = true;
    LogInfo(
        fmt::format("The delivery car parks in the lay-by at {}; the looping cars reached {} "
                    "waypoints",
                    platform::ToText(vehicle->GetTransform().Position()), reached_));
    onParked.Invoke(reached_);
}

void PlaceGameplayTraffic(platform::Engine& engine, platform::SceneObject& world,
                          const std::vector<platform::SceneObject*>& days) {
    const auto routes = LoadTrafficRoutes(engine);
    if (!routes)
        return;
    TrafficRoutesDef loops;
    loops.parent = &Part(engine, "TrafficFrame", world, kLoopsFrame);
    loops.parkingCar = false;
    BuildTrafficRoutes(engine, *routes, loops);
    const TrafficDrive& delivery = routes->delivery;

    // A delivery car kept from an earlier visit of the scene parks here no more: this one
    // replaces it.
    if (auto* kept = engine.FindByPath(kDeliveryCarName))
        engine.Destroy(*kept);
    auto& car = engine.CreateObject(kDeliveryCarName);
    car.SetTag(std::string(kTrafficTag));
    car.GetTransform().SetPosition(delivery.start);
    VisiblePart(engine, "Body", car, {0.0f, 0.75f, 0.0f}, platform::ShapeKind::Box,
                {2.0f, 1.5f, 4.5f}, {0.85f, 0.55f, 0.1f, 1.0f});
    Wheels(engine, car);

    // In the world's frame, not the loops': the route's points stand where the car drives.
    auto& routeRoot = engine.CreateObject("DeliveryRoute", &world);
    std::vector<platform::Ref<platform::SceneObject>> route;
    int point = 0;
    for (glm::vec3 at : delivery.route)
        route.emplace_back(Part(engine, "D" + std::to_string(point++), routeRoot, at));
    for (platform::SceneObject* day : days) {
        auto& drive = engine.CreateObject("DeliveryDrive", day).AddBehaviour<DailyDrive>();
        drive.car = &car;
        drive.route = route;
        drive.start = delivery.start;
        drive.speed = kDeliverySpeed;
    }
}

}  // namespace content
