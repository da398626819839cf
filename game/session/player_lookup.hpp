#pragma once
// The day's reach into the player and world packages: finding the first-person player through the
// main camera, placing it, its health and restart flag, its weapons, and the navigation marker.
// Every function copes with what is missing (no player, no marker) by doing nothing.

#include <glm/vec3.hpp>

namespace platform {
class Engine;
class FirstPersonPlayer;
class SceneObject;
}  // namespace platform

namespace game {

// Main camera -> its camera control -> that control's player object -> the first-person player.
platform::FirstPersonPlayer* FindOfficer(platform::Engine& engine);

// Moves the player's object to `position`, its rotation unchanged (a teleport for a walking
// player, so that it does not walk back).
void MovePlayerTo(platform::SceneObject& player, glm::vec3 position);

float HitPoints(const platform::FirstPersonPlayer& officer);
void ClearRestart(platform::FirstPersonPlayer& officer);
void GiveAllWeapons(platform::FirstPersonPlayer& officer);

// Enables or disables the navigation marker carried by `carrier` (nothing when either is absent).
void SetNavigationMarker(platform::SceneObject* carrier, bool enabled);

}  // namespace game
