#pragma once
// The officer's weapons in "GameplayFinal 1", a table authored in content/data/weapons.json and
// built into the game as the document kWeaponsDocument:
//
//   {"weapons": [{"name": "Pistol", "weaponNumber": 2, "owned": false, "usesAmmo": true,
//                 "ammo": 0, "maxAmmo": 12, "damage": 35.0, "range": 50.0,
//                 "leavesDecal": true, "fireSound": "pistol_shot"}, ...]}
//
// Only "name" and "weaponNumber" are required; a field left out keeps the weapon record's default.

#include <string_view>
#include <vector>

#include "platform/packages/weapon.hpp"

namespace platform {
class Engine;
}

namespace content {

inline constexpr std::string_view kWeaponsDocument = "Weapons";

// The weapons of the document's text, in order. Throws std::runtime_error naming the entry and
// field at fault for text that is not such a document.
std::vector<platform::Weapon> ParseWeapons(std::string_view text);

// The weapons of the registered document; a missing or faulty one is a logged error and no
// weapons.
std::vector<platform::Weapon> LoadWeapons(platform::Engine& engine);

}  // namespace content
