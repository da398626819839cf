#pragma once
// "Inspection": a yard with a car and a truck from the vehicle templates, spots beside their doors
// and in front of their bonnets, and an inspector tagged "Player" (InspectorStandIn) who starts by
// the booth. Console scripts walk him to a spot and press the keys: F opens and shuts a door or
// bonnet, E orders a driver out, Q sends him back.

namespace platform {
class Engine;
}

namespace content {

inline constexpr const char* kInspectionScene = "Inspection";

void BuildInspectionScene(platform::Engine& engine);

}  // namespace content
