#pragma once
// The police van of "GameplayFinal 1" and the custody it serves: the van parked west of the
// booth (the van item is its root, so it travels with the van and its close control stays
// bound), the objects it switches on and off (its camera, the driving sounds, the travel sequence
// with the close control, the guide to the labour camp, the crosshair), the suspects at the
// checkpoint who can be arrested and the seats they are taken to in the van, and the labour camp
// at the end of the van's road (labour_camp.hpp).
//
// The custody, as a player goes through it:
//   use Suspects/Suspect1         arrest: the suspect gives way to PoliceVan/Prisoners/Prisoner1
//   goto PoliceVan/SideDoor       where the officer stands to get in
//   use PoliceVan                 board the van (then drive it west with the axes: press W)
//   (the van reaches LabourCamp/TransferPoint: the drive ends, FinalCutScene appears)
//   click FinalCutScene/TransferPrisoners   the prisoners aboard go to LabourCamp/Yard
//   click FinalCutScene/LeaveVan            the player gets out where the van stands
// While driving, TravelScenario/CloseButton leaves the van too.

#include <vector>

#include <glm/glm.hpp>

#include "content/labour_camp.hpp"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace game {
class InteractionPositionHandler;
class pickPoliceVan;
}  // namespace game

namespace content {

inline constexpr glm::vec3 kPoliceVanParking{-12.0f, 0.0f, 6.0f};
inline constexpr int kSuspectCount = 2;

// What the van needs of the scene around it.
struct PoliceVanSurroundings {
    platform::SceneObject* player = nullptr;  // the officer (found again through the camera)
    platform::SceneObject* camera = nullptr;  // the first-person camera; the weapon view goes on it
    platform::SceneObject* hud = nullptr;     // hidden while driving; the crosshair goes on it
    platform::SceneObject* navigation = nullptr;  // the day's guide, hidden when boarding
};

struct PoliceVan {
    platform::SceneObject* van = nullptr;
    game::pickPoliceVan* item = nullptr;
    std::vector<game::InteractionPositionHandler*> suspects;   // the arrests
    std::vector<game::InteractionPositionHandler*> prisoners;  // the transfers, seat by seat
    LabourCamp camp;
};

// Builds the van, the suspects and the labour camp and binds their controls. For scene builders
// (inside their batch).
PoliceVan PlacePoliceVan(platform::Engine& engine, const PoliceVanSurroundings& surroundings);

}  // namespace content
