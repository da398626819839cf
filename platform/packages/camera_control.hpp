#pragma once
// Keeps a camera at the first-person player's eyes, looking where the player looks. Its
// `playerObj` is how the rest of the game finds the player: main camera -> CameraControl ->
// playerObj -> FirstPersonPlayer (FirstPersonPlayer::FindThroughMainCamera).

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class FirstPersonPlayer;
class SceneObject;

class CameraControl final : public Behaviour {
  public:
    // Set in the scene.
    Ref<SceneObject> playerObj;  // the player's scene object
    bool followPlayer = true;    // follow the player's view after every frame

    // The FirstPersonPlayer on `playerObj` (active or not); nullptr when either is missing.
    FirstPersonPlayer* Player() const;
    // Puts the camera at the player's view now; nothing happens without a player.
    void SnapToPlayer();

    // Main thread, after the frame's movement and routines: follows the player's view while
    // `followPlayer` is set and the player's object is active.
    void OnAfterFrame() override;
};

}  // namespace platform
