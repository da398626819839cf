#pragma once
// Gives every enabled animator its time, once per frame in the engine's animation phase. Add it
// to the engine before making objects: engine.AddSystem<platform::AnimationSystem>().
//
// Animators join when they become enabled and active and leave when they stop being so; they are
// advanced in the order they joined. One enabled during the phase (by a clip event) gets its
// first step in the next frame.

#include <cstddef>
#include <vector>

#include "platform/engine/engine_system.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class Animator;

class AnimationSystem final : public EngineSystem {
  public:
    // Main thread, in the animation phase. Each animator gets `seconds` (the frame's scaled time)
    // or, with `unscaledTime`, the frame's real time.
    void Animate(double seconds) override;
    void BehaviourDestroyed(Behaviour& behaviour) override;

    // Called by Animator when it becomes enabled-and-active and when it stops being so.
    void Join(Animator& animator);
    void Leave(const Animator& animator);

    std::size_t AnimatorCount() const { return animators_.size(); }

  private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace platform
