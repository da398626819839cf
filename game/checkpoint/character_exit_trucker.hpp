#pragma once
// The truck's driver: steps out with the exit key and sits back on the driving seat with the
// re-entry key (or ReturnToCar), any number of times, while the player stands in this behaviour's
// own trigger volume. There is no door condition and no sound.
//
// One trucker is registered. A trucker that starts while a registered one still exists destroys
// that earlier behaviour (the behaviour, not its scene object) and is not registered itself; the
// registration is left as it was, so it reads as absent from the end of that frame and the next
// trucker to start registers. Either way the trucker's object is kept across scene loads.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/input/key.hpp"

namespace platform {
class Animator;
class SceneObject;
}  // namespace platform

namespace game {

class CharacterExitTrucker : public platform::Behaviour {
  public:
    // Registers ReturnToCar as an operation.
    CharacterExitTrucker();

    // --- Set in the scene ----------------------------------------------------------------------
    platform::Key exitKey = platform::Key::E;
    platform::Key reentryKey = platform::Key::Q;
    // The driver; his animation controller is taken before the first frame.
    platform::Ref<platform::SceneObject> character;
    // Where the driver stands after leaving.
    platform::Ref<platform::SceneObject> exitPoint;
    // The seat pose: its local position and rotation become the driver's on re-boarding.
    platform::Ref<platform::SceneObject> drivingSeat;

    // The registered trucker; reads as empty once its behaviour or object is destroyed.
    inline static platform::Ref<CharacterExitTrucker> instance;

    // --- Hooks (main thread, called by the engine) ---------------------------------------------
    // The registration rule above; keeps this object across scene loads; takes its own transform
    // and the driver's animation controller.
    void OnStart() override;
    // Driver out: the re-entry key calls ReturnToCar; driver in: the exit key orders him out. One
    // of the two per frame, and only while the player is inside.
    void OnFrame() override;
    void OnVolumeEnter(platform::Collider& other) override;
    void OnVolumeExit(platform::Collider& other) override;
    void OnDisable() override;

    // --- Operations ----------------------------------------------------------------------------
    // Makes the driver a child of the truck again (keeping his world pose), puts him on the seat
    // pose, fires "Driving" and marks him inside.
    void ReturnToCar();

    bool IsInsideCar() const { return isInsideCar; }
    bool IsPlayerInside() const { return isPlayerInside; }

  private:
    void ExitCar();

    platform::Ref<platform::SceneObject> carTransform;
    bool isInsideCar = true;
    bool isPlayerInside = false;
    platform::Ref<platform::Animator> characterAnimator;
};

}  // namespace game
