#pragma once
// Counts the vehicles that cross the line it sits on; once enough have crossed, shows the arrow,
// the announcement and the navigation marker that lead the player to the end of the day.

#include <cstdint>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

class dayhandler : public platform::Behaviour {
  public:
    // Registers the public fields, to be read by name.
    dayhandler();

    std::int32_t requiredCars = 3;
    std::int32_t crossedCars = 0;  // never reset
    platform::Ref<platform::SceneObject> arrowObject;
    platform::Ref<platform::SceneObject> announcement;
    platform::Ref<platform::SceneObject> NavigationObject;

    void OnVolumeEnter(platform::Collider& other) override;
};

}  // namespace game
