#pragma once
// Internal to platform/physics: the version of a transform and of each of its ancestors, as they
// were when something was last worked out from them. A world pose, a lossy scale or a pose
// relative to an ancestor depends on their local values alone, and any write of those moves the
// version, so while the chain's versions read the same, what was worked out then still holds.

#include <cstdint>
#include <vector>

namespace platform {

class Transform;

class PoseInputs {
  public:
    // Compares the chain from `transform` up to its root with the versions kept, and keeps the
    // current ones: true when anything differs, or when nothing was kept yet.
    bool Update(const Transform& transform);
    // Makes the next Update report a change.
    void Forget() { levels_.clear(); }

  private:
    struct Level {
        const Transform* transform;
        std::uint64_t version;
    };
    std::vector<Level> levels_;
};

}  // namespace platform
