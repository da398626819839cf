#pragma once
// A vehicle bonnet that swings open or shut when the player, standing in this behaviour's own
// trigger volume, presses the interact key. At the end of every swing, opening or closing,
// `BonnetTrigger` is deactivated: when the bonnet's own trigger volume sits on that object, the
// bonnet stays as it is for good.

#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/input/key.hpp"

namespace platform {
class AudioSource;
class SceneObject;
}  // namespace platform

namespace game {

// The hinge axis of a bonnet, in the bonnet's parent space.
enum class BonnetAxis { X = 0, Y = 1, Z = 2 };

class BonnetOpener : public platform::Behaviour {
  public:
    // Registers the public fields, to be read by name.
    BonnetOpener();

    // --- Set in the scene ----------------------------------------------------------------------
    platform::Key interactKey = platform::Key::F;
    // The bonnet part that turns (its local rotation).
    platform::Ref<platform::SceneObject> bonnetToOpen;
    BonnetAxis openAxis = BonnetAxis::X;
    // Degrees. Set in the scene only; nothing else writes it.
    float openAngle = 90.0f;
    // The opening sound, played once on `audio`; closing plays nothing.
    platform::Ref<platform::AudioSource> audio;
    std::string audioClip;
    // Deactivated at the end of every swing.
    platform::Ref<platform::SceneObject> BonnetTrigger;

    // --- Hooks (main thread, called by the engine) ---------------------------------------------
    // Takes the bonnet's local rotation as the closed pose.
    void OnStart() override;
    // Toggles the bonnet when the player is inside and `interactKey` went down.
    void OnFrame() override;
    // Track the player (tag "Player") in this behaviour's own trigger volume.
    void OnVolumeEnter(platform::Collider& other) override;
    void OnVolumeExit(platform::Collider& other) override;
    void OnDisable() override;

    bool IsOpen() const { return isOpen; }
    bool IsPlayerInside() const { return isPlayerInside; }

  private:
    void OpenBonnet();
    void CloseBonnet();
    void Swing(glm::quat target, std::string_view what);

    glm::quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool isPlayerInside = false;
    bool isOpen = false;
};

}  // namespace game
