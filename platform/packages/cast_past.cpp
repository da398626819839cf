#include "platform/packages/cast_past.hpp"

#include "platform/physics/physics_world.hpp"

namespace platform {

namespace {

// How far past a surface a ray starts again: beyond the surface, so the collider passed through
// contains the new origin and is not hit again.
constexpr float kNudge = 1e-3f;
constexpr int kMaxPassed = 16;
// A hit this close to the ray's start means the start lies inside that collider.
constexpr float kInside = 1e-4f;
constexpr int kBisections = 20;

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
        if (hit->distance > kInside) {
            travelled += hit->distance + kNudge;
            continue;
        }
        // Cast from inside a curved collider, the physics may report that collider at the start
        // instead of passing out of it; find where the ray leaves it by halving the way.
        const Collider* inside = hit->collider;
        const glm::vec3 start = origin + unit * travelled;
        auto stuck = [&](float t) {
            const auto probe = world.RayCast(start + unit * t, unit, left - t, layerMask);
            return probe && probe->collider == inside && probe->distance <= kInside;
        };
        float low = 0.0f;
        float high = left;
        for (int i = 0; i < kBisections; ++i) {
            const float middle = 0.5f * (low + high);
            (stuck(middle) ? low : high) = middle;
        }
        travelled += high;
    }
    return std::nullopt;
}

}  // namespace platform
