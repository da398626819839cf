/*
 * Keeps a HUD label in step with the player's weapons by building the text anew each frame and
 * comparing it with what was last shown. Only a difference reaches the label and the listeners.
 */
#include "content/weapons_label.hpp"

#include <iterator>
#include <utility>

#include <fmt/format.h>

#include "content/ui_parts.hpp"
#include "platform/engine/engine.hpp"
#include "platform/packages/player_weapons.hpp"
#include "platform/ui/text.hpp"

namespace content {

std::string WeaponsLabel::Describe(const platform::PlayerWeapons& weapons) {
    std::string text;
    DescribeInto(weapons, text);
    return text;
}

void WeaponsLabel::DescribeInto(const platform::PlayerWeapons& weapons, std::string& out) {
    out.assign("Weapons: ");
    const std::size_t listStart = out.size();
    for (const platform::Weapon& weapon : weapons.weapons) {
        if (!weapon.owned)
            continue;
        // Text beyond the prefix means a weapon is already listed, so the comma goes only between
        // names, even when unowned weapons are skipped.
        if (out.size() > listStart)
            out += ", ";
        if (weapon.usesAmmo)
            fmt::format_to(std::back_inserter(out), "{} {}", weapon.name, weapon.ammo);
        else
            out += weapon.name;
    }
    if (out.size() == listStart)
        out += "none";
}

void WeaponsLabel::OnFrame() {
    const platform::PlayerWeapons* carried = weapons.Get();
    platform::Text* text = label.Get();
    // Leaving here keeps first_ set, so the first text actually written is still the silent one.
    if (!carried || !text)
        return;
    DescribeInto(*carried, described_);
    if (described_ == shown_)
        return;
    shown_ = described_;
    text->SetText(shown_);
    // The first write only shows the starting weapons, so it raises no event. The flag is cleared
    // in the same step, and later changes are announced.
    if (!std::exchange(first_, false))
        onChanged.Invoke(shown_);
}

WeaponsLabel* PlaceWeaponsLabel(platform::Engine& engine, platform::PlayerWeapons* weapons) {
    auto* hud = engine.FindByPath("HUD");
    if (!hud) {
        engine.GetLog().Error("no HUD to show the weapons on: build the gameplay HUD first");
        return nullptr;
    }
    // Bottom left, below the checkpoint's controls and clear of the banner in the centre.
    auto& object = MakeLabel(engine, *hud, "Weapons", "Weapons: none", {0.0f, 0.0f},
                             {380.0f, 150.0f}, {700.0f, 60.0f}, 32);
    auto& shown = object.AddBehaviour<WeaponsLabel>();
    shown.weapons = weapons;
    shown.label = object.GetBehaviour<platform::Text>();
    return &shown;
}

}  // namespace content
