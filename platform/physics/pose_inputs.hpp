#pragma once
// Internal to platform/physics: the local position, rotation and scale of a transform and of each
// of its ancestors, as they were when something was last worked out from them. A world pose, a
// lossy scale or a pose relative to an ancestor depends on these values alone, so while they read
// the same, bit for bit, what was worked out then still holds and need not be worked out again.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

class Transform;

class PoseInputs {
  public:
    // Compares the chain from `transform` up to its root with the values kept, and keeps the
    // current ones: true when anything differs, or when nothing was kept yet.
    bool Update(const Transform& transform);
    // Makes the next Update report a change.
    void Forget() { levels_.clear(); }

  private:
    struct Level {
        const Transform* transform;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    std::vector<Level> levels_;
};

}  // namespace platform
