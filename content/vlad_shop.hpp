#pragma once
// Vlad's weapon shop, on the third day (day index 2) of "GameplayFinal 1": a hut south of the
// booth with its offers on the counter, the shop's volume in front of it, and the shop panel that
// walking into the volume opens. For the gameplay scene's builder, after the days and the HUD.
//
// Object paths: "Days/Day3/VladShop" (the stock), "Days/Day3/VladShop/Entrance" (the volume),
// "Days/Day3/VladShopCanvas/ShopPanel" with the buy buttons "Pistol", "Shotgun" and "Rifle", the
// "Close" button and the "Status" line that says what was handed over. Walking in reports
// "Reached_Vlad_Shop_Day_03"; each buy button notes its weapon under "wpn", buys, and reports
// "Bought_Weapon_Vlad_Shop_Day_03" through the gameplay screen's buy-weapon action.

#include <string>

#include <glm/glm.hpp>

namespace platform {
class Engine;
}

namespace content {

inline constexpr int kVladShopDay = 2;
inline constexpr glm::vec3 kVladShopEntrance{-6.0f, 0.0f, -13.0f};
// The weapon number every offer of the shop hands over; the officer's weapons must have it.
inline constexpr int kShopWeaponNumber = 5;

std::string VladShopPanelPath();
std::string VladShopEntrancePath();

void PlaceVladShop(platform::Engine& engine);

}  // namespace content
