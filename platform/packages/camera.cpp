/*
 * Leaves the walk over cameras to the engine and supplies the test for being enabled and carrying
 * the tag.
 */
#include "platform/packages/camera.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {

Camera* Camera::Main(const Engine& engine) {
    return engine.ForEachBehaviour<Camera>([](const Camera& camera) {
        return camera.Enabled() && camera.Object().CompareTag(kMainCameraTag);
    });
}

}  // namespace platform
