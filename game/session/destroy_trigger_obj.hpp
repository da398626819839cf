#pragma once
// A volume that destroys what enters it with the tag `tagToDestroy` (compared exactly): the
// entering collider's whole scene object goes at the end of the frame, with an information line
// naming it.

#include <string>

#include "platform/engine/behaviour.hpp"

namespace game {

class DestroyTriggerObj : public platform::Behaviour {
  public:
    // Registers the public field.
    DestroyTriggerObj();

    // Set in the scene.
    std::string tagToDestroy;

    void OnVolumeEnter(platform::Collider& other) override;
};

}  // namespace game
