#pragma once
// A vehicle door that swings open or shut when the player, standing in this behaviour's own
// trigger volume, presses the interact key; and the one door opener that occupants close through
// GetInstanceForVehicle.
//
// `isOpen` changes at once; the door follows over one second of scaled time (see
// smooth_rotation.hpp). A toggle during a swing starts a new swing from wherever the door stands;
// both write every frame and the newer one finishes last.

#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/input/key.hpp"

namespace platform {
class AudioSource;
class Engine;
class SceneObject;
}  // namespace platform

namespace game {

// The hinge axis of a door, in the door's parent space.
enum class DoorAxis { X = 0, Y = 1, Z = 2 };

class DoorOpener : public platform::Behaviour {
  public:
    // Registers OpenDoor and CloseDoor as operations.
    DoorOpener();

    // --- Set in the scene ----------------------------------------------------------------------
    platform::Key interactKey = platform::Key::F;
    // The door part that turns (its local rotation).
    platform::Ref<platform::SceneObject> doorToOpen;
    DoorAxis openAxis = DoorAxis::Y;
    // Degrees. Set in the scene only; nothing else writes it.
    float openAngle = 90.0f;
    // The opening sound, played once on `audio`; closing plays nothing.
    platform::Ref<platform::AudioSource> audio;
    std::string audioClip;
    // A guide shown while the door is open.
    platform::Ref<platform::SceneObject> NavGUI;
    // A guide hidden at the first toggle.
    platform::Ref<platform::SceneObject> NavGUIClose;

    // The door is open or opening. Read by CharacterExit.
    bool isOpen = false;

    // --- Hooks (main thread, called by the engine) ---------------------------------------------
    // Takes the door's local rotation as the closed pose.
    void OnStart() override;
    // Toggles the door when the player is inside and `interactKey` went down.
    void OnFrame() override;
    // Track the player (tag "Player") in this behaviour's own trigger volume.
    void OnVolumeEnter(platform::Collider& other) override;
    void OnVolumeExit(platform::Collider& other) override;
    void OnDisable() override;

    // --- Operations ----------------------------------------------------------------------------
    // Swings towards rotation(openAngle, openAxis) x closed pose, sets `isOpen`, plays the sound.
    void OpenDoor();
    // Swings back to the closed pose and clears `isOpen`. Before the first frame the closed pose
    // is the identity rotation. Without a door nothing turns, and `isOpen` is still cleared.
    void CloseDoor();

    // The shared door opener: the registered one; else any door opener in the loaded scenes;
    // else a new object "DoorOpener_" + `vehicleName` with a door opener and no door. What it takes
    // is registered and kept across scene loads. Once one is registered every call returns it,
    // whatever the name. Main thread; never null.
    static DoorOpener* GetInstanceForVehicle(platform::Engine& engine,
                                             std::string_view vehicleName);

    bool IsPlayerInside() const { return isPlayerInside; }
    glm::quat InitialRotation() const { return initialRotation; }

  private:
    void Swing(glm::quat target, std::string_view what);

    glm::quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool isPlayerInside = false;

    inline static platform::Ref<DoorOpener> instance;
};

}  // namespace game
