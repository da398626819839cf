#pragma once
// The check the usable items make before they remove themselves: an item that carries the player
// (the police van he sits in) must not take him out of the world with it.

namespace platform {
class SceneObject;
}

namespace game {

// Whether `player` is `item` itself or anywhere below it. False without a player.
bool CarriesPlayer(const platform::SceneObject& item, const platform::SceneObject* player);

}  // namespace game
