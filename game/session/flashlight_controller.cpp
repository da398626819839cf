#include "game/session/flashlight_controller.hpp"

#include "platform/engine/transform.hpp"
#include "platform/render/shape.hpp"

namespace game {

FlashlightController::FlashlightController() {
    RegisterField("flashlightTransform", &FlashlightController::flashlightTransform);
}

void FlashlightController::OnFrame() {
    auto* flashlight = flashlightTransform.Get();
    auto* renderer = Object().GetBehaviour<platform::Shape>();
    if (!flashlight || !renderer)
        return;
    const glm::vec3 p = flashlight->GetTransform().Position();
    renderer->Properties().SetVector(kPositionProperty, glm::vec4(p, 0.0f));
}

}  // namespace game
