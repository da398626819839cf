/*
 * Turns the weapons document into weapon records. LoadWeapons fetches the text and hands it to
 * ParseWeapons, which checks the outer shape and then reads each entry field by field through
 * Read. Faults travel up as exceptions that name the entry, and LoadWeapons turns them into one
 * log line and an empty list, so a bad table does not stop the caller.
 */
#include "content/officer_weapons.hpp"

#include <stdexcept>
#include <string>
#include <type_traits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/engine.hpp"

namespace content {

namespace {

using Json = nlohmann::json;

// Reads `key` of `entry` into `out` when present; a value of another kind is refused.
template <class T>
void Read(const Json& entry, const char* key, T& out, const std::string& where, bool required) {
    const auto found = entry.find(key);
    // An absent optional field leaves `out` untouched, which is how the record's default survives.
    if (found == entry.end()) {
        if (required)
            throw std::runtime_error(fmt::format("{}: \"{}\" is missing", where, key));
        return;
    }
    // The bool case must come before the integral one, because bool is an integral type too. A
    // whole-number field refuses 12.0, while a fractional one accepts 35 as well as 35.0. A null
    // counts as present and is refused.
    const bool fits = [&] {
        if constexpr (std::is_same_v<T, bool>)
            return found->is_boolean();
        else if constexpr (std::is_same_v<T, std::string>)
            return found->is_string();
        else if constexpr (std::is_integral_v<T>)
            return found->is_number_integer();
        else
            return found->is_number();
    }();
    if (!fits)
        throw std::runtime_error(fmt::format("{}: \"{}\" has the wrong kind of value", where, key));
    out = found->get<T>();
}

}  // namespace

std::vector<platform::Weapon> ParseWeapons(std::string_view text) {
    // With exceptions switched off, bad text gives a discarded value, which is reported in this
    // function's own words.
    const auto document = Json::parse(text, nullptr, false);
    if (document.is_discarded())
        throw std::runtime_error("not valid JSON");
    // A document that is not an object is treated as having no list, so both cases fail in the
    // check below.
    const auto list = document.is_object() ? document.find("weapons") : document.end();
    if (list == document.end() || !list->is_array())
        throw std::runtime_error("\"weapons\" is missing or not a list");
    std::vector<platform::Weapon> weapons;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& entry = (*list)[i];
        // Counted from 1 for the reader: the first entry is "weapon 1".
        const std::string where = fmt::format("weapon {}", i + 1);
        if (!entry.is_object())
            throw std::runtime_error(where + ": not an object");
        platform::Weapon weapon;
        Read(entry, "name", weapon.name, where, true);
        Read(entry, "weaponNumber", weapon.weaponNumber, where, true);
        Read(entry, "owned", weapon.owned, where, false);
        Read(entry, "usesAmmo", weapon.usesAmmo, where, false);
        Read(entry, "ammo", weapon.ammo, where, false);
        Read(entry, "maxAmmo", weapon.maxAmmo, where, false);
        Read(entry, "damage", weapon.damage, where, false);
        Read(entry, "range", weapon.range, where, false);
        Read(entry, "leavesDecal", weapon.leavesDecal, where, false);
        Read(entry, "fireSound", weapon.fireSound, where, false);
        // Checked once both numbers are read, so a field left out takes part with its default.
        // With maxAmmo 12, ammo 0 and 12 pass and 13 is refused.
        if (weapon.ammo < 0 || weapon.maxAmmo < 0 || weapon.ammo > weapon.maxAmmo)
            throw std::runtime_error(where + ": ammunition must be from 0 to maxAmmo");
        weapons.push_back(std::move(weapon));
    }
    return weapons;
}

std::vector<platform::Weapon> LoadWeapons(platform::Engine& engine) {
    const std::string* text = engine.GetResources().FindDocument(kWeaponsDocument);
    if (!text) {
        engine.GetLog().Error(
            fmt::format("no document \"{}\": the officer carries no weapons", kWeaponsDocument));
        return {};
    }
    // All or nothing: one faulty entry discards the weapons read before it as well.
    try {
        return ParseWeapons(*text);
    } catch (const std::exception& e) {
        engine.GetLog().Error(fmt::format("document \"{}\": {}; the officer carries no weapons",
                                          kWeaponsDocument, e.what()));
        return {};
    }
}

}  // namespace content
