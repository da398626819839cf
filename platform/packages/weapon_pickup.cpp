/*
 * Hands a weapon to the player reached through the main camera, and offers this as operations that
 * can be called by name. PickUpItem builds on HandOver and goes on to the sound and the removal
 * only when that succeeded; HandOver alone leaves the pick-up where it is.
 */
#include "platform/packages/weapon_pickup.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/player_weapons.hpp"
#include "platform/packages/pooled_objects.hpp"
#include "platform/packages/positional_sound.hpp"

namespace platform {

WeaponPickup::WeaponPickup() {
    RegisterOperation("PickUpItem", &WeaponPickup::PickUpItem);
    RegisterOperation("HandOver", {}, [this](OperationArgs args) {
        if (!args.empty())
            throw BadOperationArgs("expected no arguments");
        HandOver();
    });
}

bool WeaponPickup::HandOver() {
    FirstPersonPlayer* player = FirstPersonPlayer::FindThroughMainCamera(GetEngine());
    PlayerWeapons* weapons = player ? player->Weapons() : nullptr;
    if (!weapons) {
        LogError("WeaponPickup of '" + Object().Path() +
                 "': no player with weapons found through the main camera");
        return false;
    }
    if (!weapons->GiveWeapon(weaponNumber))
        return false;
    onPickedUp.Invoke(weaponNumber);
    return true;
}

void WeaponPickup::PickUpItem() {
    if (!HandOver())
        return;
    PositionalSound::PlayAt(GetEngine(), pickupSound, GetTransform().Position(), kUsableItemSound);
    if (removeOnUse) {
        // Goes before Destroy, so that pooled objects stuck in the pick-up are let go before its
        // scene object is destroyed.
        FreePooledObjects(Object());
        Object().Destroy();
    }
}

}  // namespace platform
