#pragma once
// A weapon lying in the world (or offered in a shop) that hands its weapon to the first-person
// player: a usable item (it answers the use action's PickUpItem) and a hand-over operation that
// shops call directly.

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"

namespace platform {

class WeaponPickup final : public Behaviour {
  public:
    // Registers the operations PickUpItem and HandOver.
    WeaponPickup();

    // Set in the scene (weaponNumber may be rewritten before a hand-over, as shops do).
    int weaponNumber = 0;
    bool removeOnUse = true;  // PickUpItem destroys the pick-up after handing the weapon over
    std::string pickupSound;  // optional, played at the pick-up (kUsableItemSound)

    // Gives weapon `weaponNumber` to the player found through the main camera
    // (FirstPersonPlayer::FindThroughMainCamera) and raises onPickedUp. Without a player, or a
    // player without weapons, an error is logged and false returned; a number the weapons list
    // does not have is their warning and false.
    bool HandOver();
    // The use action's answer: HandOver, then the pick-up sound, then, with removeOnUse, frees
    // the pooled objects stuck in it (FreePooledObjects) and destroys its scene object. A failed
    // hand-over leaves the pick-up in place.
    void PickUpItem();

    // Raised with the weapon number after a successful hand-over, on the main thread.
    BoundEvent<int> onPickedUp;
};

}  // namespace platform
