/*
 * Walks from a transform up to its root, comparing each level's local values with those kept from
 * the last call.
 */
#include "platform/physics/pose_inputs.hpp"

#include <cstring>

#include "platform/engine/transform.hpp"

namespace platform {

namespace {

// Bit for bit, not by value: 0 and -0 can lead to different results, and NaN never equals itself.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

bool PoseInputs::Update(const Transform& transform) {
    bool changed = false;
    std::size_t depth = 0;
    for (const Transform* t = &transform; t; t = t->Parent(), ++depth) {
        if (depth < levels_.size()) {
            const Level& kept = levels_[depth];
            // The pointer counts too, so a new parent with equal values is still a change.
            if (kept.transform == t && SameBits(kept.position, t->localPosition) &&
                SameBits(kept.rotation, t->localRotation) && SameBits(kept.scale, t->localScale))
                continue;
        }
        // The walk goes on after a difference, so that the next call compares against the whole
        // current chain.
        changed = true;
        const Level now{t, t->localPosition, t->localRotation, t->localScale};
        if (depth < levels_.size())
            levels_[depth] = now;
        else
            levels_.push_back(now);
    }
    // Only a chain that got shorter differs here, say three kept levels against two.
    if (depth != levels_.size()) {
        changed = true;
        levels_.resize(depth);
    }
    return changed;
}

}  // namespace platform
