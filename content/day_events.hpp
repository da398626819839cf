#pragma once
// What the gameplay scene binds to the day manager's two scene-bound operations: walking into the
// end of the day asks for the timed interstitial (ShowInterstitial, which reads its own remote
// switch "Timed_Interstital_Ad_Active"), and the armoury in the booth on the fifth day hands the
// officer every weapon with full ammunition (GiveAllWeaponAndAmmo).
//
// Object paths: `EndOfDay` carries the day's-end volume event beside the day manager;
// `Days/Day5/Armoury` is the armoury's locker and volume, around where the officer stands when
// the day begins.

#include <string>

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace game {
class DayManager;
}

namespace content {

// The day (0-based) whose armoury hands over the weapons.
inline constexpr int kArmouryDay = 4;

// "Days/Day5/Armoury".
std::string ArmouryPath();

// Binds the end-of-day volume (the day manager's own object) to ShowInterstitial.
void PlaceDayEndInterstitial(platform::Engine& engine, game::DayManager& manager);

// Builds the armoury under `day` and binds its volume to GiveAllWeaponAndAmmo; returns it.
platform::SceneObject& PlaceArmoury(platform::Engine& engine, platform::SceneObject& day,
                                    game::DayManager& manager);

}  // namespace content
