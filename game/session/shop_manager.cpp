/*
 * Serves two separate requests: noting a chosen weapon number in the engine's settings, and
 * handing over the weapon behind a named offer. BuyItem does not look at the stored number. A
 * purchase is a chain of lookups from offer to object to pick-up, and a failed lookup logs and
 * returns before anything is changed.
 */
#include "game/session/shop_manager.hpp"

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/packages/weapon_pickup.hpp"

namespace game {

ShopManager::ShopManager() {
    RegisterOperation("selectWeapon", &ShopManager::selectWeapon);
    RegisterOperation("BuyItem", &ShopManager::BuyItem);
}

void ShopManager::selectWeapon(int wNo) {
    GetEngine().Settings().SetInt(kChosenWeaponKey, wNo);
}

void ShopManager::BuyItem(const std::string& itemName) {
    const ShopItem* item = nullptr;
    // With two offers of the same name the earlier one in the list is taken.
    for (const auto& entry : shopItems) {
        if (entry.itemName == itemName) {
            item = &entry;
            break;
        }
    }
    if (!item) {
        LogWarning("Item not found in shop!");
        return;
    }
    auto* weaponObject = item->weaponTemplate.Get();
    if (!weaponObject) {
        LogError("ShopManager of '" + Object().Path() + "': the item '" + itemName +
                 "' has no weapon object; nothing is given");
        return;
    }
    auto* pickup = weaponObject->GetBehaviour<platform::WeaponPickup>();
    if (!pickup) {
        LogError("ShopManager of '" + Object().Path() + "': the weapon object '" +
                 weaponObject->Path() + "' of the item '" + itemName +
                 "' has no weapon pick-up; nothing is given");
        return;
    }
    // The number must be in place before HandOver runs; it replaces whatever the scene had set
    // there.
    pickup->weaponNumber = kHandedWeaponNumber;
    if (pickup->HandOver())
        LogInfo("ShopManager: weapon " + std::to_string(kHandedWeaponNumber) +
                " handed over for '" + itemName + "'");
}

}  // namespace game
