#pragma once
// Each day's queue at the checkpoint of "GameplayFinal 1": the vehicles in line, head first, and
// the route a turned-back vehicle drives (relative to the stop point: through the barrier, over
// into the other lane and back along it). A table authored in content/data/queues.json and built
// into the game as the document kQueuesDocument:
//
//   {"returnRoute": [[0.5, 0.0, 3.0], ...],
//    "days": [{"vehicles": ["car", "car", "car", "truck", "car", "car"]}, ...]}
//
// The travellers in those vehicles are the "Travellers" document (passports.hpp), one per vehicle.

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace platform {
class Engine;
}

namespace content {

inline constexpr std::string_view kQueuesDocument = "Queues";

enum class VehicleKind { Car, Truck };

struct QueuePlans {
    std::vector<glm::vec3> returnRoute;
    std::vector<std::vector<VehicleKind>> days;
};

// The plans of the document's text. Throws std::runtime_error naming what is at fault.
QueuePlans ParseQueuePlans(std::string_view text);

// The plans of the registered document; a missing or faulty one is a logged error and no queues.
QueuePlans LoadQueuePlans(platform::Engine& engine);

}  // namespace content
