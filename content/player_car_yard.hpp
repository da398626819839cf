#pragma once
// The officer's own car and the road block beside it, in a yard north-west of the booth, outside
// every day's layout and away from the checkpoint's road and the police van's road to the camp.
// Beside the car's driver door (`PlayerCarYard/PlayerCar/EnterZone`) F gets in and G gets out
// (or the prompts' buttons, `PlayerCarCanvas/EnterButton` and `.../ExitButton`); the car drives
// with the movement keys. Driving it west into the road block (`PlayerCarYard/RoadBlock`) breaks
// the block into pieces.
//
// Object paths: "PlayerCarYard/PlayerCar" (tagged "Car": the road block breaks for it),
// ".../PlayerCar/AnimationCamera" and ".../CarCamera", "PlayerCarYard/RoadBlock", and the
// prompts "PlayerCarCanvas/EnterText", "EnterButton", "ExitText", "ExitButton".

#include <string_view>

#include <glm/glm.hpp>

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace content {

inline constexpr glm::vec3 kPlayerCarParking{-22.0f, 0.0f, 16.0f};
inline constexpr glm::vec3 kRoadBlockPosition{-34.0f, 0.0f, 16.0f};
inline constexpr std::string_view kBrokenRoadBlockTemplate = "Yard/BrokenRoadBlock";

struct PlayerCarSurroundings {
    platform::SceneObject* player = nullptr;  // the officer on foot
    platform::SceneObject* camera = nullptr;  // his own camera
};

// The broken road block's template; with the scenes' registration.
void RegisterPlayerCarYardTemplates(platform::Engine& engine);

// For the gameplay scene's builder (inside its batch).
void PlacePlayerCarYard(platform::Engine& engine, const PlayerCarSurroundings& surroundings);

}  // namespace content
