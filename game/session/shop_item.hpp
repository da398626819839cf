#pragma once
// One offer of the weapon shop, set in the scene.

#include <cstdint>
#include <string>

#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

struct ShopItem {
    // What a buy button names; matched exactly, case included.
    std::string itemName;
    // The price shown with the offer. Buying does not read it: the shop hands weapons over free.
    std::int32_t price = 0;
    // The object that carries the offer's weapon pick-up (platform::WeaponPickup).
    platform::Ref<platform::SceneObject> weaponTemplate;
};

}  // namespace game
