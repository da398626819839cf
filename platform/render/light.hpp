#pragma once
// A light in the scene: the sun (directional, shining along its object's forward axis), a lamp
// (point, lighting what lies within its range) or a torch (spot, a cone along its forward axis).
// Headless runs only keep it; a window front end shades the drawn shapes with every light that
// IsLit. Its on/off switch is the behaviour's own enabled flag.

#include <string_view>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.hpp"

namespace platform {

enum class LightKind { Directional, Point, Spot };

std::string_view LightKindName(LightKind kind);  // "directional", "point", "spot"

class Light final : public Behaviour {
  public:
    // Registers the operations SetEnabled (bool) and SetIntensity (float), for bound events and
    // the console, and the public fields.
    Light();

    // Set in the scene.
    LightKind kind = LightKind::Point;
    glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;   // 0 gives no light; values above 1 overexpose
    float range = 10.0f;      // point and spot: the distance at which the light has faded out
    float spotAngle = 40.0f;  // spot: the full opening of the cone, in degrees

    void SetIntensity(float value) { intensity = value; }
    // Enabled, with its object active in the hierarchy and not being destroyed.
    bool IsLit() const;
};

}  // namespace platform
