#pragma once
// Keeps an image in step with a light: every frame `imageToToggle` is active exactly when
// `pointLight` is enabled (a lamp's glow, the flashlight's icon on the screen). With no light
// set, the image is left as it is.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/render/light.hpp"

namespace game {

class LightController : public platform::Behaviour {
  public:
    // Registers the public fields.
    LightController();

    // Set in the scene.
    platform::Ref<platform::Light> pointLight;
    platform::Ref<platform::SceneObject> imageToToggle;

    void OnFrame() override;
};

}  // namespace game
