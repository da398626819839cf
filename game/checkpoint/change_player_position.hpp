#pragma once
// A reject control that also puts the player at a spot and shows a demo character: the player is
// moved to `target`, `demoCharacter` is activated, and the queue on `handleTrigger` rejects its
// vehicle at the head. Each step is done even when an earlier one finds its reference unset.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class SceneObject;
}

namespace game {

class changePlayerPosition : public platform::Behaviour {
  public:
    // Registers ChangePlayerPosition as an operation, for the control's click.
    changePlayerPosition();

    // --- Set in the scene ----------------------------------------------------------------------
    platform::Ref<platform::SceneObject> player;
    platform::Ref<platform::SceneObject> target;
    platform::Ref<platform::SceneObject> demoCharacter;
    // Carries the TriggerPlayAnimator to reject through.
    platform::Ref<platform::SceneObject> handleTrigger;

    // --- Operations (main thread) --------------------------------------------------------------
    // Moves the player to the position of `target` (a teleport: a walking player does not walk
    // back), activates `demoCharacter`, then calls TakeTurnAndGoBack on the queue.
    void ChangePlayerPosition();
};

}  // namespace game
