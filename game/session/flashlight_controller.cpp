/*
 * Copies the flashlight's position into a material property of its own object's Shape each frame.
 */
#include "game/session/flashlight_controller.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/shape.hpp"

namespace game {

FlashlightController::FlashlightController() {
    RegisterField("flashlightTransform", &FlashlightController::flashlightTransform);
}

void FlashlightController::OnFrame() {
    auto* flashlight = flashlightTransform.Get();
    const std::uint64_t structure = GetEngine().StructureVersion();
    // The version is empty at first, so the first frame looks the Shape up. The check must precede
    // any use of the pointer, which a structure change may invalidate.
    if (rendererFoundAt_ != structure) {
        renderer_ = Object().GetBehaviour<platform::Shape>();
        rendererFoundAt_ = structure;
    }
    auto* renderer = renderer_;
    if (!flashlight || !renderer)
        return;
    const glm::vec3 p = flashlight->GetTransform().Position();
    renderer->Properties().SetVector(kPositionProperty, glm::vec4(p, 0.0f));
}

}  // namespace game
