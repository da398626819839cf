/*
 * Walks a transform's parent chain once, comparing each step with the pointer and version kept at
 * that depth and overwriting what differs.
 */
#include "platform/physics/pose_inputs.hpp"

#include "platform/engine/transform.hpp"

namespace platform {

bool PoseInputs::Update(const Transform& transform) {
    bool changed = false;
    std::size_t depth = 0;
    for (const Transform* t = &transform; t; t = t->Parent(), ++depth) {
        if (depth < levels_.size()) {
            const Level& kept = levels_[depth];
            if (kept.transform == t && kept.version == t->Version())
                continue;
        }
        changed = true;
        const Level now{t, t->Version()};
        if (depth < levels_.size())
            levels_[depth] = now;
        else
            levels_.push_back(now);
    }
    // Only a chain shorter than the kept one gets here: going from 3 levels to 2 drops the last.
    if (depth != levels_.size()) {
        changed = true;
        levels_.resize(depth);
    }
    return changed;
}

}  // namespace platform
