#pragma once
// The small scene utilities placed in "GameplayFinal 1": the police van's reset (a control
// while driving, TravelScenario/ResetVan, puts the van back where it was parked a second later,
// standing and in first gear: VanReset, at VanResetPoint) and the warning beacon turning on the
// booth's roof (World/BoothBeacon).

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace content {

struct PoliceVan;

void PlaceSceneUtilities(platform::Engine& engine, platform::SceneObject& world,
                         const PoliceVan& van);

}  // namespace content
