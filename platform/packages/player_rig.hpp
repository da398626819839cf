#pragma once
// Builds the first-person player the way scenes place it: the player's object (tagged "Player")
// with a kinematic body, the walking capsule, FirstPersonPlayer, UseAction, PlayerWeapons and a
// DecalPool; and the main camera (tagged "MainCamera") whose CameraControl leads to the player.
//
//   platform::PlayerRigDefinition def;
//   def.name = "Officer";
//   def.position = {0, 0, -5};
//   auto rig = platform::MakePlayerRig(engine, def);
//
// The definition is read once and not kept. Everything is made in one batch, so the behaviours'
// fields are set before their hooks run; the engine should have its PhysicsWorld already.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/packages/weapon.hpp"

namespace platform {

class CameraControl;
class Engine;
class FirstPersonPlayer;
class PlayerWeapons;
class SceneObject;
class UseAction;

struct PlayerRigDefinition {
    std::string name = "Player";
    std::string cameraName = "Main Camera";
    glm::vec3 position{0.0f};  // the feet
    float yawDegrees = 0.0f;
    float capsuleRadius = 0.4f;
    float capsuleHeight = 1.8f;  // feet to the top of the head
    float eyeHeight = 1.6f;
    float walkSpeed = 4.0f;
    float reachDistance = 2.5f;
    std::vector<Weapon> weapons;
    SceneObject* parent = nullptr;  // where the player goes; the top level when null
};

struct PlayerRig {
    SceneObject* player = nullptr;
    SceneObject* camera = nullptr;
    FirstPersonPlayer* controller = nullptr;
    UseAction* use = nullptr;
    PlayerWeapons* weapons = nullptr;
    CameraControl* cameraControl = nullptr;
};

PlayerRig MakePlayerRig(Engine& engine, const PlayerRigDefinition& definition = {});

}  // namespace platform
