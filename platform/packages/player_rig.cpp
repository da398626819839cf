/*
 * Assembles the player and its main camera in code and returns plain pointers to the parts, which
 * the scene objects own. The player comes first, because the camera's control has to be pointed at
 * it. That link, with the camera's tag, is what FindThroughMainCamera follows to get back to the
 * player.
 */
#include "platform/packages/player_rig.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/packages/camera.hpp"
#include "platform/packages/camera_control.hpp"
#include "platform/packages/decal_pool.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/player_weapons.hpp"
#include "platform/packages/use_action.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"

namespace platform {

PlayerRig MakePlayerRig(Engine& engine, const PlayerRigDefinition& definition) {
    PlayerRig rig;
    // Stays open until the function returns, so it covers both objects.
    auto batch = engine.BeginBatch();

    SceneObject& player = engine.CreateObject(definition.name, definition.parent);
    player.SetTag("Player");
    player.GetTransform().SetPosition(definition.position);
    // A positive yaw turns +Z towards +X, matching FirstPersonPlayer::Yaw.
    player.GetTransform().SetRotation(
        glm::angleAxis(glm::radians(definition.yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f)));
    auto& body = player.AddBehaviour<RigidBody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    CapsuleShape capsule;
    capsule.radius = definition.capsuleRadius;
    capsule.height = definition.capsuleHeight;
    // The object's origin is at the feet, so the capsule is raised by half its height: 1.8 puts
    // the centre at 0.9 and the bottom at 0.
    capsule.centre = {0.0f, definition.capsuleHeight * 0.5f, 0.0f};
    player.AddBehaviour<Collider>(capsule);
    rig.controller = &player.AddBehaviour<FirstPersonPlayer>();
    rig.controller->eyeHeight = definition.eyeHeight;
    rig.controller->walkSpeed = definition.walkSpeed;
    rig.use = &player.AddBehaviour<UseAction>();
    rig.use->reachDistance = definition.reachDistance;
    rig.weapons = &player.AddBehaviour<PlayerWeapons>();
    rig.weapons->weapons = definition.weapons;
    player.AddBehaviour<DecalPool>();
    rig.player = &player;

    // Made at the top level even when the player has a parent.
    SceneObject& camera = engine.CreateObject(definition.cameraName);
    camera.SetTag(std::string(Camera::kMainCameraTag));
    camera.AddBehaviour<Camera>();
    rig.cameraControl = &camera.AddBehaviour<CameraControl>();
    rig.cameraControl->playerObj = player;
    rig.camera = &camera;
    // Comes last, once the player's pose, eye height and the link to it are set.
    rig.cameraControl->SnapToPlayer();
    return rig;
}

}  // namespace platform
