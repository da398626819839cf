#pragma once
// The routes of the traffic past the checkpoint, authored in content/data/traffic_routes.json and
// built into the game as the document kTrafficRoutesDocument:
//
//   {"arriving": [[-6, 0, 120], ...],            closed loop of the inbound carriageway
//    "leaving":  [[6, 0, 14], ...],              closed loop of the outbound carriageway
//    "parking":  {"start": [x, y, z], "route": [[x, y, z], ...]},   "TrafficDemo"'s parking car
//    "delivery": {"start": [x, y, z], "route": [[x, y, z], ...]}}   the gameplay's delivery car
//
// Loop points are in the traffic's frame, drive points in the frame of the scene that uses them.
// The delivery car drives down the shoulder west of the booth into the lay-by, inside the arriving
// loop and far north of the police van's road; the parking car does the same in "TrafficDemo".

#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace platform {
class Engine;
}

namespace content {

inline constexpr std::string_view kTrafficRoutesDocument = "TrafficRoutes";

// A one-way drive: where the car starts and the waypoints it drives to, the last one its stop.
struct TrafficDrive {
    glm::vec3 start{0.0f};
    std::vector<glm::vec3> route;
};

struct TrafficRoutes {
    std::vector<glm::vec3> arrivingLoop;
    std::vector<glm::vec3> leavingLoop;
    TrafficDrive parking;
    TrafficDrive delivery;
};

// The routes of the document's text. A loop needs two points or more and no leg of length zero
// (cars are spaced along its length); a drive needs a route of one point or more. Throws
// std::runtime_error naming what is at fault.
TrafficRoutes ParseTrafficRoutes(std::string_view text);

// The routes of the registered document; a missing or faulty one is a logged error and nullopt.
std::optional<TrafficRoutes> LoadTrafficRoutes(platform::Engine& engine);

}  // namespace content
