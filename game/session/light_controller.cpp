/*
 * Copies a light's enabled state onto an image's active state once a frame, and does nothing when
 * either reference is empty.
 */
#include "game/session/light_controller.hpp"

namespace game {

LightController::LightController() {
    RegisterField("pointLight", &LightController::pointLight);
    RegisterField("imageToToggle", &LightController::imageToToggle);
}

void LightController::OnFrame() {
    auto* light = pointLight.Get();
    auto* image = imageToToggle.Get();
    if (light && image)
        image->SetActive(light->Enabled());
}

}  // namespace game
