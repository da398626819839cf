#pragma once
// A viewpoint a front end renders from. The camera on an object tagged "MainCamera" is the main
// camera, where the player package's lookups start (main camera -> CameraControl -> player).

#include <string_view>

#include "platform/engine/behaviour.hpp"

namespace platform {

class Engine;

class Camera final : public Behaviour {
  public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, in degrees; kept for a front end

    // The first enabled camera, in the order objects were made, on an object that is active in
    // the hierarchy, not being destroyed and tagged "MainCamera"; nullptr when there is none.
    static Camera* Main(const Engine& engine);
};

}  // namespace platform
