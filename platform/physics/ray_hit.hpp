#pragma once
// The answer to a ray cast, and the options that pick what a query may hit.

#include <cstdint>

#include <glm/glm.hpp>

namespace platform {

class Collider;

// Bit n stands for scene object layer n (0..31); objects on other layers are never hit.
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

enum class QueryTriggers { Ignore, Include };

struct RayHit {
    // The collider hit. Valid until it is destroyed; do not keep it past the frame.
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};   // world point on its surface
    glm::vec3 normal{0.0f};  // unit surface normal there, facing the ray's origin
    float distance = 0.0f;   // from the ray's origin to `point`
};

}  // namespace platform
