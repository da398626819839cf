/*
 * Copies the player's view onto the camera's transform, looking the player up through playerObj on
 * each call instead of caching it.
 */
#include "platform/packages/camera_control.hpp"

#include "platform/engine/scene_object.hpp"
#include "platform/packages/first_person_player.hpp"

namespace platform {

FirstPersonPlayer* CameraControl::Player() const {
    SceneObject* player = playerObj.Get();
    return player ? player->GetBehaviour<FirstPersonPlayer>() : nullptr;
}

void CameraControl::SnapToPlayer() {
    const FirstPersonPlayer* player = Player();
    if (!player)
        return;
    GetTransform().SetPosition(player->ViewOrigin());
    GetTransform().SetRotation(player->ViewRotation());
}

void CameraControl::OnAfterFrame() {
    // With an inactive player the camera stays where it was; a direct SnapToPlayer call does not
    // make that check.
    const FirstPersonPlayer* player = Player();
    if (followPlayer && player && player->Object().ActiveInHierarchy())
        SnapToPlayer();
}

}  // namespace platform
