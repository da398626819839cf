/*
 * Turns parsed routes into waypoint objects and the cars that drive them. For a loop, MakeRoute
 * creates the waypoints, then LoopCars measures the same points to space the cars out and gives
 * each a follower that starts at the waypoint ahead. The parking car takes its own path: one
 * drive, a CarMovement instead of a physics follower, and a place outside the traffic's root.
 * Point lists and waypoint lists have to stay in the same order, because an index found in one is
 * used in the other.
 */
#include "content/traffic_routes.hpp"

#include <string>
#include <vector>

#include "game/checkpoint/car_movement.hpp"
#include "game/checkpoint/smooth_waypoint_follower.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"

namespace content {

namespace {

using Route = std::vector<platform::Ref<platform::SceneObject>>;

// Far enough that a car at these speeds always lands within reach in one physics step.
constexpr float kReach = 0.5f;
const glm::vec3 kCarSize{2.0f, 1.5f, 4.5f};

struct Placement {
    glm::vec3 position;
    std::size_t next;  // the waypoint ahead
};

// The point `distance` along the closed loop from its first waypoint.
Placement Along(const std::vector<glm::vec3>& loop, float distance) {
    // Walks the legs, using up the distance. On a square of side 10 through (0,0,0), (10,0,0),
    // (10,0,10) and (0,0,10), a distance of 13.3 uses 10 on the first leg and ends 3.3 along the
    // second, at (10,0,3.3), with waypoint 2 ahead.
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const glm::vec3 from = loop[i];
        const glm::vec3 to = loop[(i + 1) % loop.size()];
        const float leg = glm::length(to - from);
        // Strictly less: a distance that ends right on a waypoint moves on to the next leg, so the
        // waypoint ahead is never the one the car stands on, and a leg of zero length is never
        // divided by.
        if (distance < leg)
            return {from + (to - from) * (distance / leg), (i + 1) % loop.size()};
        distance -= leg;
    }
    // Reached when the distance is the whole perimeter or more, for instance through rounding; the
    // car then starts at the first waypoint. The loop must not be empty.
    return {loop.front(), 1 % loop.size()};
}

float Perimeter(const std::vector<glm::vec3>& loop) {
    float length = 0.0f;
    for (std::size_t i = 0; i < loop.size(); ++i)
        length += glm::length(loop[(i + 1) % loop.size()] - loop[i]);
    return length;
}

// Names run from prefix + "0", and the returned order is that of `points`, which lets LoopCars use
// an index into the loop as an index into the route.
Route MakeRoute(platform::Engine& engine, platform::SceneObject& parent,
                const std::vector<glm::vec3>& points, const std::string& prefix) {
    Route route;
    for (std::size_t i = 0; i < points.size(); ++i) {
        auto& point = engine.CreateObject(prefix + std::to_string(i), &parent);
        point.GetTransform().SetLocalPosition(points[i]);
        route.emplace_back(point);
    }
    return route;
}

// The two points must differ, or there is no direction to look in; Along keeps a looping car short
// of the waypoint ahead.
void Face(platform::SceneObject& car, glm::vec3 from, glm::vec3 towards) {
    car.GetTransform().SetLocalRotation(platform::LookRotation(towards - from));
}

// Cars spread evenly round the loop, each starting towards the waypoint ahead of it.
void LoopCars(platform::Engine& engine, platform::SceneObject& root,
              const std::vector<glm::vec3>& loop, const Route& route, int count, float speed,
              const std::string& name) {
    // The test avoids dividing by zero; with a count of zero or less no car is made.
    const float spacing = count > 0 ? Perimeter(loop) / static_cast<float>(count) : 0.0f;
    for (int k = 0; k < count; ++k) {
        const Placement place = Along(loop, spacing * static_cast<float>(k));
        auto& car = engine.CreateObject(name + std::to_string(k + 1), &root);
        car.SetTag(std::string(kTrafficTag));
        car.GetTransform().SetLocalPosition(place.position);
        Face(car, place.position, loop[place.next]);

        auto& body = car.AddBehaviour<platform::RigidBody>();
        body.SetMass(1200.0f);
        // Driven on the flat road by its follower; the traffic has no ground of its own.
        body.SetUseGravity(false);
        // Only the height is locked: the car stays free to move along x and z, while a collision
        // cannot push it up or down.
        body.SetFreezePosition({false, true, false});
        // The box is raised by half its height, so it spans 0 to 1.5 above the car's origin, which
        // lies at road level.
        car.AddBehaviour<platform::Collider>(
            platform::BoxShape{kCarSize, glm::vec3(0.0f, kCarSize.y / 2.0f, 0.0f)});

        auto& follower = car.AddBehaviour<game::SmoothWaypointFollower>();
        // Starts the list at the waypoint ahead and wraps round: with four waypoints and `next` 2
        // the order is 2, 3, 0, 1. Starting each list at 0 would send cars back across the loop.
        for (std::size_t i = 0; i < route.size(); ++i)
            follower.waypoints.push_back(route[(place.next + i) % route.size()]);
        follower.moveSpeed = speed;
        follower.minDistance = kReach;
    }
}

// The car is a scene root of its own: its mover keeps its vehicle across scene loads, and that
// keeps a vehicle's whole root, which must not be the rest of the traffic.
void ParkingCar(platform::Engine& engine, platform::SceneObject& root, const TrafficDrive& drive,
                float speed) {
    auto& routeRoot = engine.CreateObject("ParkingRoute", &root);
    Route route = MakeRoute(engine, routeRoot, drive.route, "P");

    const platform::Transform& frame = root.GetTransform();
    auto& car = engine.CreateObject("ParkingCar");
    car.SetTag(std::string(kTrafficTag));
    // The car has no parent, so its local pose is its world pose; the start point and the heading
    // are therefore carried over from the traffic's frame by hand. The waypoints need no such
    // step, being children under that frame.
    car.GetTransform().SetLocalPosition(frame.TransformPoint(drive.start));
    car.GetTransform().SetLocalRotation(
        frame.Rotation() * platform::LookRotation(drive.route.front() - drive.start));
    auto& mover = car.AddBehaviour<game::CarMovement>();
    mover.waypoints = std::move(route);
    mover.moveSpeed = speed;
    const glm::vec3 wheels[] = {
        {-0.9f, 0.35f, 1.4f}, {0.9f, 0.35f, 1.4f}, {-0.9f, 0.35f, -1.4f}, {0.9f, 0.35f, -1.4f}};
    for (std::size_t i = 0; i < std::size(wheels); ++i) {
        auto& wheel = engine.CreateObject("Wheel" + std::to_string(i), &car);
        wheel.GetTransform().SetLocalPosition(wheels[i]);
        mover.wheelTransforms.emplace_back(wheel);
    }
}

}  // namespace

platform::SceneObject& BuildTrafficRoutes(platform::Engine& engine, const TrafficRoutes& routes,
                                          const TrafficRoutesDef& def) {
    auto batch = engine.BeginBatch();
    auto& root = engine.CreateObject("Traffic", def.parent);

    auto& arriving = engine.CreateObject("ArrivingRoute", &root);
    const Route arrivingRoute = MakeRoute(engine, arriving, routes.arrivingLoop, "A");
    LoopCars(engine, root, routes.arrivingLoop, arrivingRoute, def.arrivingCars, def.arrivingSpeed,
             "ArrivingCar");

    auto& leaving = engine.CreateObject("LeavingRoute", &root);
    const Route leavingRoute = MakeRoute(engine, leaving, routes.leavingLoop, "L");
    LoopCars(engine, root, routes.leavingLoop, leavingRoute, def.leavingCars, def.leavingSpeed,
             "LeavingCar");

    if (def.parkingCar)
        ParkingCar(engine, root, routes.parking, def.parkingSpeed);
    return root;
}

}  // namespace content
