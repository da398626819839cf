#pragma once
// The authored vehicles of the checkpoint queue, registered as templates: a car and a truck, each
// with a driver-side door, a bonnet, a driver with his animation controller, an exit point, a
// seat, guide arrows and door colliders. Spawn them by name (engine.Spawn(kCarTemplate)); the
// root of a car is named "vigo-1.1" and that of a truck "truker", the names the occupants' door
// lookup uses.
//
// Layout (both): +Z is forward, the driver sits on the -X side, the root stands on the ground.
// The root carries a kinematic rigid body (for the queue to move), the solid body colliders, the
// door opener and the occupant behaviour; the trigger volume beside the driver's door is a child
// without a body of its own, so its notifications reach the root. The bonnet's volume has its own
// kinematic body and keeps its notifications to its own bonnet opener.

#include <string_view>

namespace platform {
class Engine;
struct AnimatorDefinition;
}  // namespace platform

namespace content {

inline constexpr std::string_view kCarTemplate = "Vehicles/Car";
inline constexpr std::string_view kTruckTemplate = "Vehicles/Truck";

void RegisterVehicleTemplates(platform::Engine& engine);

// The drivers' controller: Seated (looping) -(trigger Exit)-> GetOut (1.2 s) -> Standing
// (looping); any state -(trigger Driving)-> Seated.
platform::AnimatorDefinition DriverAnimator();

}  // namespace content
