#pragma once
// A door that swings open while an object tagged "Usable" is inside this behaviour's trigger
// volume, easing towards its target every frame. It turns about its own y axis, and shuts as soon
// as the first "Usable" object leaves, even while another is still inside. The player (tag
// "Player") does not open it.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class SceneObject;
}

namespace game {

class DoorController : public platform::Behaviour {
  public:
    // Registers the public fields, to be read by name.
    DoorController();

    static constexpr const char* kUsableTag = "Usable";

    // --- Set in the scene ----------------------------------------------------------------------
    // The door (its world rotation).
    platform::Ref<platform::SceneObject> doorTransform;
    // Fraction of the way to the target covered per second of scaled time (clamped per frame).
    float openSpeed = 2.0f;
    // Degrees about the door's own y axis.
    float openAngle = 90.0f;

    // --- Hooks (main thread, called by the engine) ---------------------------------------------
    // Takes the door's world rotation as the closed pose and the target.
    void OnStart() override;
    // Moves the door's rotation towards the target by normalised linear interpolation.
    void OnFrame() override;
    void OnVolumeEnter(platform::Collider& other) override;
    void OnVolumeExit(platform::Collider& other) override;

    bool IsOpen() const { return isOpen; }
    glm::quat TargetRotation() const { return targetRotation; }

  private:
    bool isOpen = false;
    glm::quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
