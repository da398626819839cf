#include "platform/packages/cast_past.hpp"

#include "platform/physics/physics_world.hpp"

namespace platform {

namespace {

// How far past a surface a ray starts again: beyond the surface, so the collider passed through
// contains the new origin and is not hit again.
constexpr float kNudge = 1e-3f;
constexpr int kMaxPassed = 16;

}  // namespace

std::optional<RayHit> CastPast(PhysicsWorld& world, glm::vec3 origin, glm::vec3 direction,
                               float maxDistance, std::uint32_t layerMask,
                               const std::function<bool(const Collider&)>& passThrough) {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f))
        return std::nullopt;
    const glm::vec3 unit = direction / length;
    float travelled = 0.0f;
    for (int passed = 0; passed <= kMaxPassed; ++passed) {
        const float left = maxDistance - travelled;
        if (!(left > 0.0f))
            return std::nullopt;
        auto hit = world.RayCast(origin + unit * travelled, unit, left, layerMask);
        if (!hit)
            return std::nullopt;
        if (!passThrough || !passThrough(*hit->collider)) {
            hit->distance += travelled;
            return hit;
        }
        travelled += hit->distance + kNudge;
    }
    return std::nullopt;
}

}  // namespace platform
