/*
 * Adds to a stored yaw each frame and writes the whole stored rotation back, which replaces any
 * turn made by other code in between.
 */
#include "game/session/rotate.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/transform.hpp"

namespace game {

Rotate::Rotate() {
    RegisterField("angle", &Rotate::angle);
}

void Rotate::OnStart() {
    angle = platform::ToEulerDegrees(GetTransform().Rotation());
}

void Rotate::OnFrame() {
    // A frame of 0.02 s adds 2 degrees.
    angle.y += kDegreesPerSecond * static_cast<float>(GetEngine().GetTime().deltaTime);
    GetTransform().SetRotation(platform::FromEulerDegrees(angle));
}

}  // namespace game
