#pragma once
// Tells the shader of its own renderer where the flashlight is: every frame the vector property
// "_FlashlightPosition" of its Shape's material is the flashlight's position (x, y, z, 0), from
// which the ground draws the torch's pool of light.

#include <cstdint>
#include <optional>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {
class Shape;
}

namespace game {

class FlashlightController : public platform::Behaviour {
  public:
    static constexpr const char* kPositionProperty = "_FlashlightPosition";

    // Registers the public field.
    FlashlightController();

    // Set in the scene.
    platform::Ref<platform::SceneObject> flashlightTransform;

    void OnFrame() override;

  private:
    // Its object's Shape, looked up again only when the engine's structure moved.
    platform::Shape* renderer_ = nullptr;
    std::optional<std::uint64_t> rendererFoundAt_;
};

}  // namespace game
