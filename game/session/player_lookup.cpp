/*
 * Forwards the day code's requests to the player, weapon and marker packages. FindOfficer returns
 * a pointer that may be null, and the functions taking a player by reference rely on the caller
 * having checked it.
 */
#include "game/session/player_lookup.hpp"

#include "platform/engine/engine.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/navigation_marker.hpp"
#include "platform/packages/player_weapons.hpp"

namespace game {

platform::FirstPersonPlayer* FindOfficer(platform::Engine& engine) {
    return platform::FirstPersonPlayer::FindThroughMainCamera(engine);
}

void MovePlayerTo(platform::SceneObject& player, glm::vec3 position) {
    // An object without a first-person player on it is moved through its transform instead.
    if (auto* walker = player.GetBehaviour<platform::FirstPersonPlayer>())
        walker->Teleport(position);
    else
        player.GetTransform().SetPosition(position);
}

float HitPoints(const platform::FirstPersonPlayer& officer) {
    return officer.HitPoints();
}

void ClearRestart(platform::FirstPersonPlayer& officer) {
    officer.restartOnDeath = false;
}

void GiveAllWeapons(platform::FirstPersonPlayer& officer) {
    if (auto* weapons = officer.Weapons())
        weapons->GiveAllWeaponsAndAmmo();
}

void SetNavigationMarker(platform::SceneObject* carrier, bool enabled) {
    if (!carrier)
        return;
    // Switches only the marker behaviour; the carrier object keeps its own active state.
    if (auto* marker = carrier->GetBehaviour<platform::NavigationMarker>())
        marker->SetEnabled(enabled);
}

}  // namespace game
