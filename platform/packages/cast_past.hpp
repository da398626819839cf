#pragma once
// A ray cast that passes through the colliders a caller does not want to hit (the player's own
// capsule and weapons, items told to ignore the capsule), so that it finds what lies behind them.

#include <cstdint>
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "platform/physics/ray_hit.hpp"

namespace platform {

class Collider;
class PhysicsWorld;

// The first collider along the ray for which `passThrough` is false, as PhysicsWorld::RayCast
// finds it (trigger volumes are not hit), however many it passes through and wherever the ray
// starts. The distance is measured from `origin`.
std::optional<RayHit> CastPast(PhysicsWorld& world, glm::vec3 origin, glm::vec3 direction,
                               float maxDistance, std::uint32_t layerMask,
                               const std::function<bool(const Collider&)>& passThrough);

}  // namespace platform
