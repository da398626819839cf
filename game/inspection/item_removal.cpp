/*
 * Decides by transform parentage, so a player merely standing near the item does not count.
 */
#include "game/inspection/item_removal.hpp"

#include "platform/engine/scene_object.hpp"

namespace game {

bool CarriesPlayer(const platform::SceneObject& item, const platform::SceneObject* player) {
    return player && player->GetTransform().IsChildOf(item.GetTransform());
}

}  // namespace game
