/*
 * Supplies hinge axes and a routine that swings a part from its present local rotation to a
 * target, one slerp step per frame, then reports through a callback.
 */
#include "game/checkpoint/smooth_rotation.hpp"

#include "platform/engine/math.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/time.hpp"

namespace game {

glm::vec3 HingeAxis(int axis) {
    switch (axis) {
        case 0:
            return platform::kRight;
        case 2:
            return platform::kForward;
        default:
            return platform::kUp;
    }
}

platform::Routine SwingTowards(const platform::Time& time,
                               platform::Ref<platform::SceneObject> part, glm::quat target,
                               std::function<void()> finished) {
    const double start = time.time;
    const glm::quat from = part ? part->GetTransform().LocalRotation() : target;
    // Sums of frame times drift by ulps; without the epsilon a swing could take one frame more.
    while (time.time < start + kSwingSeconds - platform::kTimeEpsilon) {
        if (auto* p = part.Get()) {
            const auto factor = static_cast<float>((time.time - start) / kSwingSeconds);
            p->GetTransform().SetLocalRotation(platform::Slerp(from, target, factor));
        }
        co_await platform::NextFrame();
    }
    // The factor in the loop stays below 1 (0.5 s gives 0.5, 0.98 s gives 0.98), so this step is
    // what lands the part exactly on the target.
    if (auto* p = part.Get())
        p->GetTransform().SetLocalRotation(target);
    if (finished)
        finished();
}

}  // namespace game
