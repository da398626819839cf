#pragma once
// Stands in for the first-person player in the inspection yard: its scene tags it "Player" and
// gives it a kinematic body, so trigger volumes notice it. It moves only when told to stand at a
// spot, which lets a console script walk it between the vehicles:
//
//     call Inspector StandAt Spots/CarDoor

#include <string>

#include "platform/engine/behaviour.hpp"

namespace content {

class InspectorStandIn : public platform::Behaviour {
  public:
    // Registers StandAt as an operation.
    InspectorStandIn();

    // Puts this object at the position of the object at `path` (names from the scene root joined
    // by '/'); the volumes hear of it at the next physics step. A path that names no object, or
    // several, is a logged warning and nothing moves.
    void StandAt(const std::string& path);
};

}  // namespace content
