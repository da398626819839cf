#pragma once
// Spins its object about the vertical at 100 degrees a second of scaled time, from the Euler
// angles it had before its first frame. The angle is never wrapped: `angle.y` keeps growing.

#include <glm/glm.hpp>

#include "platform/engine/behaviour.hpp"

namespace game {

class Rotate : public platform::Behaviour {
  public:
    static constexpr float kDegreesPerSecond = 100.0f;

    // Registers the public field.
    Rotate();

    glm::vec3 angle{0.0f};  // degrees, about x, y and z

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace game
