#include "platform/packages/camera.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {

Camera* Camera::Main(const Engine& engine) {
    for (Camera* camera : engine.FindBehaviours<Camera>())
        if (camera->Enabled() && camera->Object().CompareTag(kMainCameraTag))
            return camera;
    return nullptr;
}

}  // namespace platform
