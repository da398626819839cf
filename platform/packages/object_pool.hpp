#pragma once
// Keeps scene objects that are out of use (decal holders and the like) inactive under one object,
// so that they are used again instead of being made and destroyed. ObjectPool::Main is the
// package's pool, the one usable items hand their decals back to.

#include <cstddef>
#include <string_view>

#include "platform/engine/behaviour.hpp"

namespace platform {

class Engine;
class SceneObject;

class ObjectPool final : public Behaviour {
  public:
    static constexpr std::string_view kObjectName = "ObjectPool";

    // The first ObjectPool in the scene, active or not; when there is none, a top-level object
    // "ObjectPool" is made with one. Main thread only.
    static ObjectPool& Main(Engine& engine);

    // Puts `object` under the pool's object (keeping its world pose) and deactivates it, in that
    // order. Refused with a warning for the pool's own object or one of its ancestors.
    bool Return(SceneObject& object);
    // A pooled object named `name`, detached to the top level of the scene and still inactive;
    // nullptr when the pool holds none.
    SceneObject* Take(std::string_view name);
    // Pooled objects named `name`.
    std::size_t Count(std::string_view name) const;
};

}  // namespace platform
