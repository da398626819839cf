#pragma once
// A usable item that the notebook counts by its tag and that, like food, lowers the player's
// hunger and heals a little. A full player (no hunger) only hears fullSound, and the item stays.

#include <string>

#include "game/inspection/usable_item.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class FirstPersonPlayer;
class SceneObject;
class Transform;
}  // namespace platform

namespace game {

class ObjectInteractionsRay : public UsableItem {
  public:
    ObjectInteractionsRay();

    // Set in the scene. removeOnUse (UsableItem) defaults to true: eaten, the item is gone.
    std::string objectTypeTag = "Usable";
    int hungerToRemove = 15;
    int healthToRestore = 5;
    std::string pickupSound;  // optional
    std::string fullSound;    // optional

    // Before the first frame: the player, and the collision ignore.
    void OnStart() override;
    // The use action's answer, main thread: logs "Interaction Triggered" and records
    // objectTypeTag in the shared notebook; then a hungry player is fed (hunger lowered by
    // hungerToRemove, at most to 0) and healed (by healthToRestore, at most to the maximum), and
    // the item is removed with removeOnUse. Without a player found, as for a full one.
    void PickUpItem() override;

  private:
    platform::Ref<platform::SceneObject> playerObj;
    platform::Ref<platform::FirstPersonPlayer> OfficerComponent;
    platform::Transform* myTransform = nullptr;
};

}  // namespace game
