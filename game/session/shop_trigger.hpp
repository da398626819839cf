#pragma once
// The shop's trigger volume: the player walking in opens the shop panel, walking out closes it,
// and the panel's buy buttons reach the shop's stock through OnBuyButtonClick.

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

class ShopManager;

class ShopTrigger : public platform::Behaviour {
  public:
    static constexpr const char* kPlayerTag = "Player";

    // Registers OnBuyButtonClick (item name).
    ShopTrigger();

    // Found before the first frame when the scene leaves it empty: the first ShopManager present.
    platform::Ref<ShopManager> shopManager;
    // Set in the scene: the shop panel.
    platform::Ref<platform::SceneObject> shopUI;
    // Raised after the panel was opened for the player (scene actions such as a milestone report).
    platform::BoundEvent<> onShopEntered;

    void OnStart() override;
    // Tag "Player": the panel opens and onShopEntered is raised. Other tags do nothing.
    void OnVolumeEnter(platform::Collider& other) override;
    // Tag "Player": the panel closes, so that it does not stay over the screen once the player has
    // walked off.
    void OnVolumeExit(platform::Collider& other) override;

    // BuyItem on shopManager; without one an error line and nothing else.
    void OnBuyButtonClick(const std::string& itemName);
};

}  // namespace game
