#pragma once
// "GameplayFinal 1": the checkpoint where the days are played. The player, the days (one object
// each, with its spawn point), the day manager with its end-of-day volume, the line that counts
// the vehicles with its arrow, announcement and navigation marker, the day-end video, the coin
// wallet and the ad controller; and the story (story_opening.hpp, story_attacks.hpp).

#include <string_view>

namespace platform {
class Engine;
}

namespace content {

inline constexpr int kDayCount = 5;
inline constexpr std::string_view kGameplayScene = "GameplayFinal 1";

void BuildGameplayScene(platform::Engine& engine);

}  // namespace content
