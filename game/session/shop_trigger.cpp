/*
 * Opens and closes the shop panel as the player enters and leaves the volume, and passes a clicked
 * item name on to the shop manager. OnStart fills the manager reference if the scene left it
 * empty, and the click handler reads that same reference later.
 */
#include "game/session/shop_trigger.hpp"

#include "game/session/shop_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/collider.hpp"

namespace game {

ShopTrigger::ShopTrigger() {
    RegisterOperation("OnBuyButtonClick", &ShopTrigger::OnBuyButtonClick);
}

void ShopTrigger::OnStart() {
    if (!shopManager)
        shopManager = GetEngine().FindBehaviour<ShopManager>();
}

void ShopTrigger::OnVolumeEnter(platform::Collider& other) {
    if (other.Tag() != kPlayerTag)
        return;
    if (auto* panel = shopUI.Get())
        panel->SetActive(true);
    // Raised even when no panel is set, so listeners do not depend on shopUI.
    onShopEntered.Invoke();
}

void ShopTrigger::OnVolumeExit(platform::Collider& other) {
    if (other.Tag() != kPlayerTag)
        return;
    if (auto* panel = shopUI.Get())
        panel->SetActive(false);
}

void ShopTrigger::OnBuyButtonClick(const std::string& itemName) {
    auto* manager = shopManager.Get();
    if (!manager) {
        LogError("ShopTrigger of '" + Object().Path() + "': no shop manager; '" + itemName +
                 "' cannot be bought");
        return;
    }
    manager->BuyItem(itemName);
}

}  // namespace game
