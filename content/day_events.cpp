/*
 * Adds volume events that call day manager operations by name: one on the manager's own object,
 * one on an armoury built with its collider and locker.
 */
#include "content/day_events.hpp"

#include "content/scene_parts.hpp"
#include "content/volume_event.hpp"
#include "game/session/day_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/collider.hpp"

namespace content {

namespace {

// In the booth, around the officer's post by the lever, where each day begins.
constexpr glm::vec3 kArmoury{-4.0f, 0.0f, -1.0f};
constexpr glm::vec3 kArmouryVolume{3.0f, 3.0f, 4.0f};
constexpr glm::vec3 kLocker{-5.6f, 1.0f, -1.0f};

}  // namespace

std::string ArmouryPath() {
    return "Days/Day" + std::to_string(kArmouryDay + 1) + "/Armoury";
}

void PlaceDayEndInterstitial(platform::Engine& /*engine*/, game::DayManager& manager) {
    // No collider is added here, so the manager's object has to bring the volume itself.
    auto& end = manager.Object().AddBehaviour<VolumeEvent>();
    end.onEntered.AddSceneAction(manager, "ShowInterstitial");
}

// `day` is used as given; ArmouryPath finds the result only when it is the object for kArmouryDay.
platform::SceneObject& PlaceArmoury(platform::Engine& engine, platform::SceneObject& day,
                                    game::DayManager& manager) {
    auto& armoury = Place(engine, "Armoury", day, kArmoury);
    // Raised by half its height, 1.5, so the box spans 0 to 3 above the floor.
    armoury.AddBehaviour<platform::Collider>(
        platform::BoxShape{kArmouryVolume, {0.0f, 0.5f * kArmouryVolume.y, 0.0f}}, true);
    auto& event = armoury.AddBehaviour<VolumeEvent>();
    event.onEntered.AddSceneAction(manager, "GiveAllWeaponAndAmmo");
    event.line = "The officer walks into the armoury, which hands him every weapon";
    Visible(engine, "Locker", armoury, kLocker, platform::ShapeKind::Box, {0.6f, 2.0f, 1.2f},
            {0.25f, 0.3f, 0.25f, 1.0f});
    return armoury;
}

}  // namespace content
