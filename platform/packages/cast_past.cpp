#include "platform/packages/cast_past.hpp"

#include "platform/physics/physics_world.hpp"

namespace platform {

std::optional<RayHit> CastPast(PhysicsWorld& world, glm::vec3 origin, glm::vec3 direction,
                               float maxDistance, std::uint32_t layerMask,
                               const std::function<bool(const Collider&)>& passThrough) {
    // One cast that never considers what it passes through: no restarts past each surface, and
    // no search for the way out of a collider the ray starts in.
    return world.RayCast(origin, direction, maxDistance, layerMask, QueryTriggers::Ignore,
                         passThrough);
}

}  // namespace platform
