#pragma once
// Places decals where shots hit, reusing holders from the object pool and, once `maxDecals` are
// in the world, the oldest decal still showing.

#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class Decal;
class ObjectPool;
class SceneObject;

class DecalPool final : public Behaviour {
  public:
    static constexpr std::string_view kHolderName = "DecalHolder";
    static constexpr std::string_view kDecalName = "Decal";

    // Set in the scene.
    int maxDecals = 32;                        // decals showing at once, at least 1
    glm::vec2 size{0.1f, 0.1f};                // the mark's width and height
    glm::vec4 colour{0.1f, 0.1f, 0.1f, 1.0f};  // drawn as a flat Shape
    float surfaceOffset = 0.005f;              // lifts the mark off the surface
    Ref<ObjectPool> pool;                      // the package's pool (ObjectPool::Main) when empty

    // Shows a decal at `point`, its face along `normal`, parented to `surface` (the top level of
    // the scene when null) so that it follows it. The holder comes from the pool, or is made; with
    // `maxDecals` already showing, the oldest one is moved instead. A point or normal that is not
    // finite, or a zero normal, places nothing (nullptr).
    Decal* Place(glm::vec3 point, glm::vec3 normal, SceneObject* surface);
    // Decals this pool placed that still show: not destroyed, not handed back to a pool.
    std::size_t LiveCount();

  private:
    ObjectPool& Pool();
    void Prune();

    std::vector<Ref<Decal>> live_;  // oldest first
};

}  // namespace platform
