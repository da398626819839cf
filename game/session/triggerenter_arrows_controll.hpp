#pragma once
// Hands the guidance over when the player reaches a spot: on the entry of an object tagged
// "Player" into its volume, `ArrowOne` goes and `HandleTrigger` comes; `ArrowTwo` is left as it is.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

class triggerenterarrowsControll : public platform::Behaviour {
  public:
    // Registers the public fields.
    triggerenterarrowsControll();

    // Set in the scene.
    platform::Ref<platform::SceneObject> ArrowOne;
    platform::Ref<platform::SceneObject> ArrowTwo;
    platform::Ref<platform::SceneObject> HandleTrigger;

    void OnVolumeEnter(platform::Collider& other) override;
};

}  // namespace game
