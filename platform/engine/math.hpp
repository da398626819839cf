#pragma once
// Vector helpers with the edge cases pinned down: factors are clamped to [0, 1], slerp takes the
// short way, and look rotations of degenerate directions stay finite.

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};

// Rotation whose forward (+Z) points along `forward` with +Y as near `up` as possible.
// A zero `forward` gives identity; a `forward` parallel to `up` picks another up, so the result is
// always a finite unit quaternion.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = kUp);

glm::quat Slerp(glm::quat from, glm::quat to, float t);  // t clamped, shortest arc
glm::vec3 Lerp(glm::vec3 from, glm::vec3 to, float t);   // t clamped
float Clamp01(float t);

// Moves `current` toward `target` by at most `maxStep`; never overshoots.
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxStep);

// Rotation from Euler angles in degrees (pitch x, yaw y, roll z), applied yaw, then pitch, then
// roll.
glm::quat FromEulerDegrees(glm::vec3 degrees);
glm::vec3 ToEulerDegrees(glm::quat rotation);

// "(1.00, 2.00, 3.00)": two decimals, as vectors appear in log lines.
std::string ToText(glm::vec3 v);

bool IsFinite(glm::vec3 v);
bool IsFinite(glm::quat q);

}  // namespace platform
