#pragma once
// The weapons the first-person player carries: a list of weapons with the active one, granting
// one or all of them with full ammunition, switching, and firing along the player's view (the
// shot sends ApplyDamage to what it hits and marks it with a decal).
//
// Lives on the player's object or below it; it finds the FirstPersonPlayer above it to aim.

#include <string>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"
#include "platform/input/key.hpp"
#include "platform/packages/weapon.hpp"

namespace platform {

class SceneObject;

struct FireResult {
    enum class Outcome {
        Hit,       // the shot hit a collider
        Missed,    // nothing within the weapon's range
        NoWeapon,  // no active weapon
        NoAmmo,    // the active weapon uses ammunition and has none
        NoPlayer   // no FirstPersonPlayer above the weapons to aim with
    };
    Outcome outcome = Outcome::NoWeapon;
    SceneObject* hitObject = nullptr;  // valid until the end of the frame at most
    int receivers = 0;                 // behaviours that ran ApplyDamage
};

class PlayerWeapons final : public Behaviour {
  public:
    // Registers the operations GiveWeapon (weapon number), GiveAllWeaponsAndAmmo, SelectWeapon
    // (weapon number) and Fire.
    PlayerWeapons();

    // Set in the scene.
    std::vector<Weapon> weapons;
    // With an Input system, the fire key going down fires the active weapon (once a press).
    bool useInput = true;
    Key fireKey = Key::Mouse0;

    // The active weapon, or nullptr when there is none.
    Weapon* ActiveWeapon();
    const Weapon* ActiveWeapon() const;
    // The first weapon of the list with that number, or nullptr.
    Weapon* Find(int weaponNumber);
    bool HasWeapon(int weaponNumber) const;

    // Gives the weapon with that number, with full ammunition, and makes it the active one.
    // Giving one already carried fills its ammunition again. An unknown number is a warning and
    // returns false.
    bool GiveWeapon(int weaponNumber);
    // Gives every weapon of the list with full ammunition. The active weapon stays; with none,
    // the first of the list becomes active.
    void GiveAllWeaponsAndAmmo();
    // Makes a carried weapon the active one; false (and nothing changes) otherwise.
    bool SelectWeapon(int weaponNumber);

    // Fires the active weapon along the player's view: uses one round when it uses ammunition,
    // plays its fireSound, sends ApplyDamage (damage) up the parent chain of the collider hit
    // (SendOperationUpwards) and marks it through the player's DecalPool when the weapon leaves
    // decals.
    FireResult Fire();

    // Main thread, once per frame: fires when `useInput` is set and the fire key went down.
    void OnFrame() override;

    // Raised after a weapon was given (weapon number), and after the active weapon changed (the
    // new one's number). Main thread; listeners may change the weapons again.
    BoundEvent<int> onWeaponGiven;
    BoundEvent<int> onActiveWeaponChanged;

  private:
    bool HasActive() const;
    void Activate(int index);

    int active_ = -1;
};

}  // namespace platform
