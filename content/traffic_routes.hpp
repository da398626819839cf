#pragma once
// The traffic that drives past the checkpoint apart from its queue: cars arriving on the inbound
// carriageway, which turn off before the queue, cars leaving on the outbound carriageway, and one
// car that drives in once and parks in the lay-by beside the queue.
//
// The routes are the document kTrafficRoutesDocument (traffic_routes_document.hpp). Positions
// are those of the checkpoint's own layout, relative to `parent`: the road runs along Z
// with the queue's lane at x = 0 and the barrier near z = 4; inbound traffic keeps to x < 0,
// outbound to x > 0, and the loops close far from the checkpoint, out of the player's sight.
// The looping cars are physics bodies (SmoothWaypointFollower), so the engine needs a
// PhysicsWorld before this runs. The parking car is the scene's only CarMovement: a second one
// started would remove its mover. Its mover keeps it across scene loads, so it is a scene root of
// its own ("ParkingCar", placed in the traffic's frame) rather than a child of the traffic.

#include <string_view>

#include <glm/glm.hpp>

#include "content/traffic_routes_document.hpp"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace content {

// The tag of every traffic vehicle: not "Car", so that the checkpoint's line counter, the cut
// scene's volume and the barriers, which look for "Car", let them by.
inline constexpr std::string_view kTrafficTag = "Traffic";

struct TrafficRoutesDef {
    platform::SceneObject* parent = nullptr;  // the traffic's root goes under it
    int arrivingCars = 3;
    int leavingCars = 3;
    float arrivingSpeed = 8.0f;
    float leavingSpeed = 9.0f;
    bool parkingCar = true;
    float parkingSpeed = 5.0f;
};

// Builds the "Traffic" object with the loops of `routes` and their looping cars, and the parking
// car on its drive beside it, inside one batch; returns "Traffic". Main thread, while a scene is
// being built (or between frames).
platform::SceneObject& BuildTrafficRoutes(platform::Engine& engine, const TrafficRoutes& routes,
                                          const TrafficRoutesDef& def = {});

}  // namespace content
