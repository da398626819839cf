#pragma once
// A viewpoint a front end renders from. The camera on an object tagged "MainCamera" is the main
// camera, where the player package's lookups start (main camera -> CameraControl -> player).
// When several cameras are on at once (a cut scene's over a vehicle's over the player's), the view
// is drawn from the one with the highest priority (Showing).

#include <string_view>

#include "platform/engine/behaviour.hpp"

namespace platform {

class Engine;

class Camera final : public Behaviour {
  public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, in degrees; kept for a front end
    // Among the cameras that are on, the highest priority is the one the view is drawn from.
    int priority = 0;

    // The first enabled camera, in the order objects were made, on an object that is active in
    // the hierarchy, not being destroyed and tagged "MainCamera"; nullptr when there is none.
    static Camera* Main(const Engine& engine);
    // The camera the view is drawn from: of the enabled cameras on objects active in the hierarchy
    // and not being destroyed, the one with the highest priority; among equals the main camera,
    // then the first made. nullptr when no camera is on.
    static Camera* Showing(const Engine& engine);
};

}  // namespace platform
