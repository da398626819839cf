#pragma once
// A key-and-ray interaction: when the E key goes down, a ray from this behaviour's position along
// its forward direction, at most interactionDistance long, looks for an object tagged
// objectTypeTag; the object found is recorded in the notebook by its tag and put away (made
// inactive). Placed on the eyes (the main camera), it inspects what the officer looks at.

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace game {

class NotebookScript;

class ObjectInteractionScript : public platform::Behaviour {
  public:
    static constexpr std::string_view kPlayerTag = "Player";

    ObjectInteractionScript();

    // Set in the scene.
    std::string objectTypeTag = "InteractiveObject";
    float interactionDistance = 2.0f;

    // Before the first frame: any notebook in the loaded scenes; none is a logged error, and the
    // interactions then record nothing (each says so).
    void OnStart() override;
    // Main thread, once per frame: the E key and the ray. Trigger volumes and the player's own
    // body (colliders tagged "Player") are looked through.
    void OnFrame() override;

  private:
    platform::Ref<NotebookScript> notebookScript;
    platform::Ref<platform::SceneObject> lastHit;
};

}  // namespace game
