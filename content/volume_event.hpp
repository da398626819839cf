#pragma once
// A trigger volume that runs scene-configured actions when an object with a given tag walks or
// drives in: how the scenes bind operations (the end-of-day interstitial, the armoury's weapons)
// to a place the player reaches. Scene authoring, not gameplay.

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"

namespace platform {
class Collider;
}

namespace content {

class VolumeEvent final : public platform::Behaviour {
  public:
    // Set in the scene: the tag that sets it off, compared exactly, and what it runs.
    std::string tagToDetect = "Player";
    platform::BoundEvent<> onEntered;
    // An information line written before each run, when not empty.
    std::string line;

    // Main thread, after the physics step that found the entry: runs `onEntered` once per entry
    // of a matching object (its scene actions, then its listeners).
    void OnVolumeEnter(platform::Collider& other) override;
};

}  // namespace content
