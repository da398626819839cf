#pragma once
// Ends a cut scene from a scene binding (for example the end of its animation) by deactivating
// its object.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

class CloseCutScene : public platform::Behaviour {
  public:
    // Registers EndCutScene.
    CloseCutScene();

    // Set in the scene.
    platform::Ref<platform::SceneObject> cutSceneObj;

    // Deactivates cutSceneObj (nothing when it is gone).
    void EndCutScene();
};

}  // namespace game
