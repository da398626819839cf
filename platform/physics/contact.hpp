#pragma once
// What OnContact tells a behaviour when a solid collider of its object (or of its rigid body)
// starts touching another solid collider.

#include <glm/glm.hpp>

namespace platform {

class Collider;

struct Contact {
    Collider* collider = nullptr;  // the receiving side's collider
    Collider* other = nullptr;     // the collider it touched
    glm::vec3 point{0.0f};         // world point midway between the two surfaces
    glm::vec3 normal{0.0f};        // unit; points from the other collider towards this side
    // This side's body velocity minus the other's, as they moved into each other (a static
    // collider counts as still); negative along `normal` while they approach.
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace platform
