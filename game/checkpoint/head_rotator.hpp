#pragma once
// Keeps a character's head turned towards the player: every frame the head's local rotation is set
// to the look rotation of the direction from the head to the player, taken in world coordinates
// (so a head below a turned body looks off by the body's turn).

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class SceneObject;
}

namespace game {

class HeadRotator : public platform::Behaviour {
  public:
    // Registers the public fields, to be read by name.
    HeadRotator();

    // --- Set in the scene ----------------------------------------------------------------------
    platform::Ref<platform::SceneObject> headTransform;
    std::string playerTag = "Player";

    // --- Hooks (main thread, called by the engine) ---------------------------------------------
    // Finds the object tagged `playerTag` (an active one), if any.
    void OnStart() override;
    // Turns the head while both the head and the player are there. With the player at the head's
    // own position there is no direction, and the head keeps its rotation.
    void OnFrame() override;

    bool HasPlayer() const { return static_cast<bool>(playerTransform); }

  private:
    platform::Ref<platform::SceneObject> playerTransform;
};

}  // namespace game
