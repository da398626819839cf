#pragma once
// Day and night at the checkpoint. Each day of "GameplayFinal 1" runs its own cycle from morning
// (Days/DayN/DayNight): the sun (World/Sun) rises and brightens, and half-way through the cycle,
// night falls with its sky and fog. Timed with it, the day's scene events light the street lamps
// along the road (World/StreetLamps/LampN, whose glow shows while lit) and the officer's
// flashlight (on the camera, with its icon on the screen, NightHud/FlashlightIcon): Days/DayN/
// Nightfall switches them on, Days/DayN/Morning off as the day starts and when its cycle comes
// round. The ground and the road are told where the flashlight is, for its pool of light.

#include <string_view>
#include <vector>

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace content {

// Each day starts its cycle at sunrise (a quarter of the way, the sun on the horizon), so that
// night falls (half-way) a quarter of a cycle later: 75 s into the day, well within the time a
// day is played; the cycle comes round to the day sky another half cycle on.
inline constexpr float kDayCycleMinutes = 5.0f;
inline constexpr float kSunrise = 0.25f;
inline constexpr std::string_view kNightfallObject = "Nightfall";
inline constexpr std::string_view kMorningObject = "Morning";
inline constexpr std::string_view kFlashlightIcon = "NightHud/FlashlightIcon";
inline constexpr int kStreetLamps = 4;

struct DayAndNightParts {
    platform::SceneObject* world = nullptr;  // holds Ground, Road, the sun and the lamps
    std::vector<platform::SceneObject*> days;
    platform::SceneObject* camera = nullptr;  // the officer's eyes, where the flashlight is held
};

void PlaceDayAndNight(platform::Engine& engine, const DayAndNightParts& parts);

}  // namespace content
