#pragma once
// The small scene utilities placed in "GameplayFinal 1": the police van's reset (a control
// while driving, TravelScenario/ResetVan, puts the van back where it was parked a second later,
// standing and in first gear: VanReset, at VanResetPoint) and the warning beacon turning on the
// booth's roof (World/BoothBeacon). And each day's guide to the lever (Days/DayN/LeverGuide):
// an arrow on the ground points the officer to the lever until he stands in the lever's zone
// (the arrow goes and the lever's handle zone is on; the guide is then untagged, as used) or, at
// the latest, 20 s into the day.

#include <vector>

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace content {

struct PoliceVan;

void PlaceSceneUtilities(platform::Engine& engine, platform::SceneObject& world,
                         const PoliceVan& van);
void PlaceLeverGuides(platform::Engine& engine, const std::vector<platform::SceneObject*>& days);

}  // namespace content
