#pragma once
// The doors of "GameplayFinal 1": the booth's door and the office's, each a DoorController that
// swings open while something tagged "Usable" is in its doorway (a carried item, a cart) and not
// for the officer. A supply cart tagged "Usable" shuttles through each door all day, so the doors
// are seen to swing. The office is the hut west of the end of the day.
//
// Object paths: `World/Booth/Door` and `Office/Door` (the DoorController and DoorWatch, on the
// doorway's volume) with the leaf on `.../Hinge`; the carts `World/Booth/SupplyCart` and
// `Office/SupplyCart`.

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace content {

// Tells when the DoorController beside it opens or shuts. Main thread, once per frame.
class DoorWatch final : public platform::Behaviour {
  public:
    // What the door is called in lines for people ("the booth door").
    std::string title;
    // Raised with true when the door begins to swing open, false when it begins to shut.
    platform::BoundEvent<bool> onSwung;

    void OnFrame() override;

  private:
    bool open_ = false;
};

// Builds both doors, their carts and the office; `booth` is the booth's object.
void PlaceCheckpointDoors(platform::Engine& engine, platform::SceneObject& booth);

}  // namespace content
