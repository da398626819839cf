/*
 * Builds and converts rotations and blends vectors on top of glm, as pure functions of their
 * arguments. Slerp and Lerp pass their factor through Clamp01. The two Euler functions share one
 * rotation order and one set of axes, so a change to either has to be mirrored in the other.
 */
#include "platform/engine/math.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace platform {

float Clamp01(float t) {
    if (!(t > 0.0f))
        return 0.0f;  // also maps NaN to 0
    return t < 1.0f ? t : 1.0f;
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    const float length = glm::length(forward);
    // The negated test also catches a NaN length, and the finite check an infinite one, before the
    // division below.
    if (!(length > 1e-6f) || !std::isfinite(length))
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 z = forward / length;
    glm::vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Looking straight along `up`: any perpendicular up will do, pick a stable one.
        const glm::vec3 alternative = std::abs(z.z) < 0.9f ? kForward : kRight;
        x = glm::cross(alternative, z);
    }
    x = glm::normalize(x);
    // This order keeps the basis right-handed, which quat_cast needs: z = (0, 0, 1) and x = (1, 0,
    // 0) give y = (0, 1, 0).
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat Slerp(glm::quat from, glm::quat to, float t) {
    t = Clamp01(t);
    if (glm::dot(from, to) < 0.0f)
        to = -to;
    return glm::normalize(glm::slerp(from, to, t));
}

glm::vec3 Lerp(glm::vec3 from, glm::vec3 to, float t) {
    return glm::mix(from, to, Clamp01(t));
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxStep) {
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    // From (0, 0, 0) to (10, 0, 0), a maxStep of 12 returns the target itself, while 3 falls
    // through and gives (3, 0, 0). A zero, negative or NaN step stays put unless already at the
    // target.
    if (distance <= maxStep || distance < 1e-9f)
        return target;
    if (!(maxStep > 0.0f))
        return current;
    return current + delta / distance * maxStep;
}

glm::quat FromEulerDegrees(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

glm::vec3 ToEulerDegrees(glm::quat q) {
    // Inverse of FromEulerDegrees (Y, then X, then Z).
    const glm::mat3 m = glm::mat3_cast(q);
    // atan2 rather than asin: asin loses a few hundredths of a degree near straight up or down.
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float pitch = std::atan2(sinPitch, std::hypot(m[2][0], m[2][2]));
    float yaw, roll;
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Here yaw and roll turn about the same axis and cannot be told apart, so roll is fixed at
        // 0 and yaw carries the whole turn.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    // atan2 results lie within -180 to 180, so adding one turn is enough: -90 becomes 270.
    auto wrap = [](float deg) { return deg < 0.0f ? deg + 360.0f : deg; };
    return {wrap(glm::degrees(pitch)), wrap(glm::degrees(yaw)), wrap(glm::degrees(roll))};
}

std::string ToText(glm::vec3 v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(glm::quat q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

}  // namespace platform
