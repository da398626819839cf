#pragma once
// The labour camp of "GameplayFinal 1", west of the checkpoint at the end of the road the police
// van takes: the road itself (solid ground the van drives on), the camp's fence and barracks, the
// transfer point (a trigger volume tagged "Transfer") and the final cut scene it starts when the
// van drives in, and the yard where the transferred prisoners appear.
//
// Object paths (the console's `click`, `goto`):
//   RoadToLabourCamp                   the van's road, from its parking place to the camp
//   LabourCamp/TransferPoint           the "Transfer" volume
//   LabourCamp/Yard/Prisoner1 | ...    the prisoners in the camp (inactive until transferred)
//   FinalCutScene                      the canvas shown when the van arrives (inactive)
//   FinalCutScene/TransferPrisoners    hands the prisoners in the van over to the camp
//   FinalCutScene/LeaveVan             the player gets out; the cut scene ends

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace platform {
class Button;
class Engine;
class SceneObject;
}  // namespace platform

namespace content {

inline constexpr glm::vec3 kLabourCampPosition{-70.0f, 0.0f, 6.0f};
// The tag of the vehicle whose arrival starts the final cut scene.
inline constexpr std::string_view kPoliceVanTag = "PoliceVan";

struct LabourCamp {
    platform::SceneObject* camp = nullptr;
    platform::SceneObject* transferPoint = nullptr;
    platform::SceneObject* cutScene = nullptr;
    platform::Button* transferButton = nullptr;  // its actions are bound by the van's builder
    platform::Button* leaveButton = nullptr;     // the same
    std::vector<platform::SceneObject*> yardPrisoners;
};

// Builds the camp, and the road to it from `roadStart` (on the road's centre line), with room in
// the yard for `prisoners` prisoners. For scene builders (inside their batch).
LabourCamp BuildLabourCamp(platform::Engine& engine, glm::vec3 roadStart, int prisoners);

}  // namespace content
