#pragma once
// The HUD's list of the weapons the officer carries, with the rounds of those that take
// ammunition: "Weapons: Baton, Pistol 12". Written every frame from the player's weapons, so a
// grant (the armoury of the fifth day, Vlad's shop) shows at once.

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class Engine;
class PlayerWeapons;
class SceneObject;
class Text;
}  // namespace platform

namespace content {

class WeaponsLabel final : public platform::Behaviour {
  public:
    // Set in the scene.
    platform::Ref<platform::PlayerWeapons> weapons;
    platform::Ref<platform::Text> label;

    // Raised with the new text each time the list changes after the first frame. Main thread.
    platform::BoundEvent<std::string> onChanged;

    // Main thread, once per frame: rewrites the label when what is carried changed.
    void OnFrame() override;

    // The label's text for `weapons`.
    static std::string Describe(const platform::PlayerWeapons& weapons);

  private:
    // Describe's text, written over `out`: the frame's check reuses one buffer.
    static void DescribeInto(const platform::PlayerWeapons& weapons, std::string& out);

    std::string shown_;
    std::string described_;
    bool first_ = true;
};

// The label at the bottom left of the HUD (`HUD/Weapons`); the HUD must be built.
WeaponsLabel* PlaceWeaponsLabel(platform::Engine& engine, platform::PlayerWeapons* weapons);

}  // namespace content
