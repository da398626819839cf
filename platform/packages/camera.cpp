/*
 * Picks a camera by scanning the engine's Camera behaviours: Main stops at the first match, while
 * Showing visits them all and keeps the best.
 */
#include "platform/packages/camera.hpp"

#include <utility>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {

Camera* Camera::Main(const Engine& engine) {
    return engine.ForEachBehaviour<Camera>([](const Camera& camera) {
        return camera.Enabled() && camera.Object().CompareTag(kMainCameraTag);
    });
}

Camera* Camera::Showing(const Engine& engine) {
    Camera* best = nullptr;
    // Pairs compare priority first, then the tag: (1, false) beats (0, true), which beats (0,
    // false).
    auto ranks = [](const Camera& camera) {
        return std::pair(camera.priority, camera.Object().CompareTag(kMainCameraTag));
    };
    engine.ForEachBehaviour<Camera>([&](Camera& camera) {
        // Strictly greater, so the earlier camera wins a tie.
        if (camera.Enabled() && (!best || ranks(camera) > ranks(*best)))
            best = &camera;
        return false;
    });
    return best;
}

}  // namespace platform
