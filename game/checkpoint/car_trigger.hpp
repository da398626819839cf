#pragma once
// The volume beside a drivable vehicle where the player can get in: stepping in shows the enter
// prompt and button, stepping out hides them. It tells its own vehicle (the CarEnterExit set in
// `car`, else the one on its object or above it), so that the enter key acts on that vehicle
// alone, and keeps the shared `CarEnterExit::outsideCar` flag as the scenes expect.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class SceneObject;
}

namespace game {

class CarEnterExit;

class CarTrigger : public platform::Behaviour {
  public:
    CarTrigger();

    // --- Set in the scene ----------------------------------------------------------------------
    platform::Ref<platform::SceneObject> EnterText;
    platform::Ref<platform::SceneObject> EnterButton;
    platform::Ref<CarEnterExit> car;  // optional: the vehicle this volume belongs to

    // Main thread: finds its vehicle when `car` is not set.
    void OnStart() override;
    // After the physics step: the player (tag "Player") entering or leaving the volume.
    void OnVolumeEnter(platform::Collider& other) override;
    void OnVolumeExit(platform::Collider& other) override;
    // A deactivated volume hears no exit: forget the player.
    void OnDisable() override;

  private:
    void SetBeside(bool beside);

    bool playerInside_ = false;
};

}  // namespace game
