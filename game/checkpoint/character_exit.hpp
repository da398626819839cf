#pragma once
// The driver of a queue vehicle: ordered out through the open door with the exit key while the
// player stands in this behaviour's own trigger volume, and hidden again when he re-boards (the
// re-entry key, or the queue through ReturnToCar).
//
// Each vehicle keeps its own CharacterExit and several run at once; none removes another. The
// behaviour's scene object is kept across scene loads; the driver, door and guides it refers to
// may be unloaded meanwhile and then count as unset.
//
// Once the driver has left he can be sent back but not ordered out again: ReturnToCar hides him
// and leaves `isInsideCar` as it is.

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/input/key.hpp"

namespace platform {
class Animator;
class AudioSource;
class SceneObject;
}  // namespace platform

namespace game {

class DoorOpener;

class CharacterExit : public platform::Behaviour {
  public:
    // Seconds of scaled time from the exit to DoorCloseCar1.
    static constexpr double kDoorCloseSeconds = 4.0;
    static constexpr float kDriverMass = 5000.0f;

    // Registers ReturnToCar and DoorCloseCar1 as operations.
    CharacterExit();

    // --- Set in the scene ----------------------------------------------------------------------
    platform::Key exitKey = platform::Key::E;
    platform::Key reentryKey = platform::Key::Q;
    // The driver; his animation controller is taken before the first frame.
    platform::Ref<platform::SceneObject> character;
    // Where the driver stands after leaving.
    platform::Ref<platform::SceneObject> exitPoint;
    // The vehicle's door: the driver may only leave while it is open.
    platform::Ref<DoorOpener> doorOpener;
    // The leaving sound, played once on `audio`.
    platform::Ref<platform::AudioSource> audio;
    std::string audioClip;
    // Guides hidden when the driver leaves.
    platform::Ref<platform::SceneObject> NavArrow;
    platform::Ref<platform::SceneObject> NavArrow2;
    // The door's blocking object, deactivated when the driver leaves.
    platform::Ref<platform::SceneObject> DoorCollider;
    // Marker shown over the driver once he has left.
    platform::Ref<platform::SceneObject> characterArrow;

    // --- Hooks (main thread, called by the engine) ---------------------------------------------
    // Takes the driver's animation controller; keeps this object across scene loads.
    void OnStart() override;
    // Driver inside: the exit key orders him out when the door is open (otherwise logs "Car door
    // is closed. Cannot exit."). Driver out: the re-entry key calls ReturnToCar. Only while the
    // player is inside.
    void OnFrame() override;
    void OnVolumeEnter(platform::Collider& other) override;
    void OnVolumeExit(platform::Collider& other) override;
    void OnDisable() override;

    // --- Operations ----------------------------------------------------------------------------
    // Deactivates the driver (he is back in the vehicle, out of sight).
    void ReturnToCar();
    // Scheduled kDoorCloseSeconds after the exit: the driver becomes a physics body of mass 5000
    // with no angular drag, and the shared door opener (DoorOpener::GetInstanceForVehicle) gets
    // two close requests, for "vigo-1.1" and for "truker" - the same opener both times.
    void DoorCloseCar1();

    bool IsInsideCar() const { return isInsideCar; }
    bool IsPlayerInside() const { return isPlayerInside; }

  private:
    void ExitCar();

    bool isInsideCar = true;
    bool isPlayerInside = false;
    platform::Ref<platform::Animator> characterAnimator;
};

}  // namespace game
