#pragma once
// Hints that show once: a volume tagged kOneShotTag shows its notice when the officer walks in,
// and the officer's own DestroyTriggerObj removes the volume as he passes, so that it never shows
// again that visit of the scene. For the gameplay scene's builder, inside its batch.
//   Player                         carries the DestroyTriggerObj (tag "OneShot")
//   Days/Day1/CarHint              the volume round the officer's own car, on the first day
//   Days/Day1/HintCanvas/CarHint   its notice (inactive until shown, then 6 s)

#include <string_view>

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace content {

inline constexpr std::string_view kOneShotTag = "OneShot";
inline constexpr std::string_view kCarHintPath = "Days/Day1/CarHint";

void PlaceOneShotHints(platform::Engine& engine, platform::SceneObject& player,
                       platform::SceneObject& firstDay);

}  // namespace content
