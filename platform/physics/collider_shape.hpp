#pragma once
// The shapes a Collider can take, in its scene object's own space: the object's scale (parents'
// included) stretches them, its rotation turns them, and `centre` shifts them from its origin.

#include <variant>

#include <glm/glm.hpp>

namespace platform {

// An axis-aligned box of full edge lengths `size`.
struct BoxShape {
    glm::vec3 size{1.0f};
    glm::vec3 centre{0.0f};
    bool operator==(const BoxShape&) const = default;
};

struct SphereShape {
    float radius = 0.5f;
    glm::vec3 centre{0.0f};
    bool operator==(const SphereShape&) const = default;
};

enum class CapsuleAxis { X, Y, Z };

// A capsule along `axis`; `height` is the full length, end caps included, so a height below twice
// the radius gives a sphere.
struct CapsuleShape {
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleAxis axis = CapsuleAxis::Y;
    glm::vec3 centre{0.0f};
    bool operator==(const CapsuleShape&) const = default;
};

using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape>;

}  // namespace platform
