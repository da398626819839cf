/*
 * Keeps a list of enabled animators in joining order and advances each of them once per animation
 * phase, by scaled or real frame time.
 */
#include "platform/animation/animation_system.hpp"

#include <algorithm>

#include "platform/animation/animator.hpp"
#include "platform/engine/engine.hpp"

namespace platform {

void AnimationSystem::Animate(double seconds) {
    // A copy: clip events may enable or disable animators while we walk.
    const auto animators = animators_;
    for (const auto& ref : animators) {
        Animator* animator = ref.Get();
        // Skips references that no longer resolve and animators that an earlier one's clip event
        // has just disabled.
        if (!animator || !animator->IsActiveAndEnabled())
            continue;
        const double step =
            animator->unscaledTime ? animator->GetEngine().GetTime().unscaledDeltaTime : seconds;
        animator->Advance(step);
    }
}

void AnimationSystem::BehaviourDestroyed(Behaviour& behaviour) {
    if (auto* animator = dynamic_cast<Animator*>(&behaviour))
        Leave(*animator);
}

void AnimationSystem::Join(Animator& animator) {
    // Leaving first keeps one entry per animator; joining again moves it to the end.
    Leave(animator);
    animators_.emplace_back(animator);
}

void AnimationSystem::Leave(const Animator& animator) {
    std::erase_if(animators_, [&](const Ref<Animator>& ref) {
        // References to vanished animators are swept out along the way.
        const Animator* target = ref.Get();
        return !target || target == &animator;
    });
}

}  // namespace platform
