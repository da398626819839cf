#pragma once
// The weapon shop's stock: hands the weapon of a named offer to the player, and notes the weapon
// number the player chose under "wpn".

#include <string>
#include <vector>

#include "game/session/shop_item.hpp"
#include "platform/engine/behaviour.hpp"

namespace game {

class ShopManager : public platform::Behaviour {
  public:
    // Every offer hands the player this weapon number, whichever offer it is.
    static constexpr int kHandedWeaponNumber = 5;
    static constexpr const char* kChosenWeaponKey = "wpn";

    // Registers selectWeapon (number) and BuyItem (item name).
    ShopManager();

    // Set in the scene.
    std::vector<ShopItem> shopItems;

    // Stores wNo under "wpn". The store is not saved here; nothing in the game reads the key.
    void selectWeapon(int wNo);
    // The first offer named itemName hands its weapon over: its pick-up's number is set to
    // kHandedWeaponNumber and the pick-up hands over to the player (the information line
    // "ShopManager: weapon 5 handed over for 'NAME'" after a successful one). No such offer: the
    // warning "Item not found in shop!". An offer without a weapon object, or whose object has no
    // pick-up: an error line, and nothing is given. No coins change either way.
    void BuyItem(const std::string& itemName);
};

}  // namespace game
