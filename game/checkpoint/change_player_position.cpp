/*
 * Carries out one click as three independent steps, and looks up every reference again on each
 * call, so an object that has gone since the last click costs only its own step and a warning.
 */
#include "game/checkpoint/change_player_position.hpp"

#include "game/checkpoint/trigger_play_animator.hpp"
#include "game/checkpoint/vehicle_interaction.hpp"
#include "game/session/player_lookup.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

changePlayerPosition::changePlayerPosition() {
    RegisterField("player", &changePlayerPosition::player);
    RegisterField("target", &changePlayerPosition::target);
    RegisterField("demoCharacter", &changePlayerPosition::demoCharacter);
    RegisterField("handleTrigger", &changePlayerPosition::handleTrigger);
    RegisterOperation("ChangePlayerPosition", &changePlayerPosition::ChangePlayerPosition);
}

void changePlayerPosition::ChangePlayerPosition() {
    auto* officer = player.Get();
    const auto* spot = target.Get();
    // When both references are unset the warning names only the player; the target is named once
    // the player is there.
    if (officer && spot)
        MovePlayerTo(*officer, spot->GetTransform().Position());
    else
        WarnSkipped(*this, "moving the player", officer ? "target" : "player");
    SetActiveOrWarn(*this, demoCharacter, true, "demoCharacter");
    auto* handle = handleTrigger.Get();
    // The two ways to fail stay apart for the warning: no object at all, or an object without the
    // behaviour.
    auto* queue = handle ? handle->GetBehaviour<TriggerPlayAnimator>() : nullptr;
    if (queue)
        queue->TakeTurnAndGoBack();
    else
        WarnSkipped(*this, "the reject",
                    handle ? "handleTrigger's TriggerPlayAnimator" : "handleTrigger");
}

}  // namespace game
