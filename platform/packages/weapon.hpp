#pragma once
// One weapon of the player's weapons list: what it is, whether the player carries it, and its
// ammunition. A plain record set in the scene.

#include <string>

namespace platform {

struct Weapon {
    std::string name;
    int weaponNumber = 0;     // the number shops and pick-ups give it by
    bool owned = false;       // the player carries it
    bool usesAmmo = true;     // knives and flashlights do not
    int ammo = 0;             // rounds carried
    int maxAmmo = 0;          // what full ammunition is
    float damage = 10.0f;     // sent with ApplyDamage to what a shot hits
    float range = 50.0f;      // how far a shot reaches
    bool leavesDecal = true;  // a shot marks the surface it hits (through the player's DecalPool)
    std::string fireSound;    // optional, played at the player
};

}  // namespace platform
