/*
 * Keeps the carried weapons as a list and the active one as an index into it, which is checked
 * against the list when the active weapon is looked up. Giving and selecting go through Activate,
 * which stores the index and announces the change. Fire takes a round from the active weapon,
 * plays the sound, casts along the player's view, sends the damage and finally places the decal;
 * an early return leaves its reason in the result's outcome.
 */
#include "platform/packages/player_weapons.hpp"

#include <string>

#include <fmt/format.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/input/input.hpp"
#include "platform/packages/decal_pool.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/positional_sound.hpp"
#include "platform/packages/send_operation.hpp"
#include "platform/physics/collider.hpp"

namespace platform {

PlayerWeapons::PlayerWeapons() {
    RegisterOperation("GiveWeapon", {"int"}, [this](OperationArgs args) {
        if (args.size() != 1)
            throw BadOperationArgs("expected a weapon number");
        GiveWeapon(detail::ParseArg<int>(args[0]));
    });
    RegisterOperation("GiveAllWeaponsAndAmmo", &PlayerWeapons::GiveAllWeaponsAndAmmo);
    RegisterOperation("SelectWeapon", {"int"}, [this](OperationArgs args) {
        if (args.size() != 1)
            throw BadOperationArgs("expected a weapon number");
        SelectWeapon(detail::ParseArg<int>(args[0]));
    });
    RegisterOperation("Fire", {}, [this](OperationArgs args) {
        if (!args.empty())
            throw BadOperationArgs("expected no arguments");
        Fire();
    });
}

bool PlayerWeapons::HasActive() const {
    // The list may have been changed since the weapon was chosen.
    return active_ >= 0 && static_cast<std::size_t>(active_) < weapons.size() &&
           weapons[active_].owned;
}

Weapon* PlayerWeapons::ActiveWeapon() {
    return HasActive() ? &weapons[active_] : nullptr;
}

const Weapon* PlayerWeapons::ActiveWeapon() const {
    return HasActive() ? &weapons[active_] : nullptr;
}

Weapon* PlayerWeapons::Find(int weaponNumber) {
    for (auto& weapon : weapons)
        if (weapon.weaponNumber == weaponNumber)
            return &weapon;
    return nullptr;
}

bool PlayerWeapons::HasWeapon(int weaponNumber) const {
    for (const auto& weapon : weapons)
        if (weapon.weaponNumber == weaponNumber)
            return weapon.owned;
    return false;
}

void PlayerWeapons::Activate(int index) {
    // Choosing the weapon that is already active raises no event, so refilling it through
    // GiveWeapon is not announced as a switch.
    if (index == active_ && ActiveWeapon())
        return;
    active_ = index;
    onActiveWeaponChanged.Invoke(weapons[index].weaponNumber);
}

bool PlayerWeapons::GiveWeapon(int weaponNumber) {
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        Weapon& weapon = weapons[i];
        if (weapon.weaponNumber != weaponNumber)
            continue;
        // Ownership and ammunition are set before the event, so a listener already sees the weapon
        // filled.
        weapon.owned = true;
        weapon.ammo = weapon.maxAmmo;
        onWeaponGiven.Invoke(weaponNumber);
        Activate(static_cast<int>(i));
        return true;
    }
    LogWarning(fmt::format("PlayerWeapons of '{}': no weapon number {} to give", Object().Path(),
                           weaponNumber));
    return false;
}

void PlayerWeapons::GiveAllWeaponsAndAmmo() {
    // The numbers are gathered first because a listener may change the list, which could
    // invalidate a loop still walking it.
    std::vector<int> given;
    for (auto& weapon : weapons) {
        weapon.owned = true;
        weapon.ammo = weapon.maxAmmo;
        given.push_back(weapon.weaponNumber);
    }
    for (int number : given)
        onWeaponGiven.Invoke(number);
    // Checked after the events, so a weapon that a listener selected stays active and a list it
    // emptied is not indexed.
    if (!ActiveWeapon() && !weapons.empty())
        Activate(0);
}

bool PlayerWeapons::SelectWeapon(int weaponNumber) {
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        if (weapons[i].weaponNumber == weaponNumber && weapons[i].owned) {
            Activate(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

void PlayerWeapons::OnFrame() {
    if (!useInput)
        return;
    if (const auto* input = GetEngine().GetSystem<Input>(); input && input->GetKeyDown(fireKey))
        Fire();
}

FireResult PlayerWeapons::Fire() {
    FireResult result;
    Weapon* weapon = ActiveWeapon();
    if (!weapon)
        return result;
    if (weapon->usesAmmo && weapon->ammo <= 0) {
        result.outcome = FireResult::Outcome::NoAmmo;
        return result;
    }
    // Looked up before the round is taken, so a shot without a player costs no ammunition.
    FirstPersonPlayer* player = Object().GetBehaviourInParent<FirstPersonPlayer>();
    if (!player) {
        result.outcome = FireResult::Outcome::NoPlayer;
        return result;
    }
    // A miss spends the round as well: with ammo at 1 this shot leaves 0, and the next Fire
    // returns NoAmmo.
    if (weapon->usesAmmo)
        --weapon->ammo;
    // Copied: a receiver of ApplyDamage may change the list.
    const Weapon shot = *weapon;
    PositionalSound::PlayAt(GetEngine(), shot.fireSound, player->ViewOrigin());

    const auto hit = player->CastView(shot.range);
    if (!hit) {
        result.outcome = FireResult::Outcome::Missed;
        return result;
    }
    SceneObject& target = hit->collider->Object();
    result.outcome = FireResult::Outcome::Hit;
    result.hitObject = &target;
    // The argument travels as text, so a damage of 25 is sent as "25"; the string is a named local
    // because the span only points at it.
    const std::string damage = fmt::format("{}", shot.damage);
    result.receivers = SendOperationUpwards(target, "ApplyDamage", std::span(&damage, 1));
    // ApplyDamage has run by now and may have destroyed the target, which then gets no decal. The
    // pool is looked for from the player's object, since the weapons may sit below it.
    if (shot.leavesDecal && !target.IsBeingDestroyed())
        if (auto* decals = player->Object().GetBehaviourInChildren<DecalPool>(true))
            decals->Place(hit->point, hit->normal, &target);
    return result;
}

}  // namespace platform
