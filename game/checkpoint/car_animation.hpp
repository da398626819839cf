#pragma once
// The door of a drivable vehicle: it opens (the animation controller's bool "dooropen") when the
// player gets in or out by key, and closes 5 s later; openGate does the same from a control or an
// event. Each opening starts its own 5 s, so an early one may close the door during a later one.
//
// It follows its own vehicle (the CarEnterExit set in `car`, else the one on its object or above
// it): a key by another vehicle leaves this door shut. It reads the keys of the frame as they
// were at its start, whichever of it and the vehicle runs first.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class Animator;
}

namespace game {

class CarEnterExit;

class CarAnimation : public platform::Behaviour {
  public:
    static constexpr double kOpenSeconds = 5.0;

    // Registers the operation openGate.
    CarAnimation();

    platform::Ref<platform::Animator> anim;  // taken from its own object before the first frame
    platform::Ref<CarEnterExit> car;         // optional, set in the scene

    void OnStart() override;
    // Main thread, once per frame: F beside the vehicle, or G in it, opens the door.
    void OnFrame() override;
    void openGate();

  private:
    platform::Routine CloseLater();
};

}  // namespace game
