#pragma once
// The opening of a shift in "GameplayFinal 1", and the first day's welcome. For the gameplay
// scene's builder, inside its batch.
//
// Every time the scene opens, the opening cut scene plays: a car comes up the northbound road
// and stops short of the checkpoint; 3 s after it reaches the cut scene's volume the officer
// takes over and the touch controls appear. Its skip control offers a rewarded video.
//   OpeningCutScene                    the cut scene (the car, its route and its canvas)
//   OpeningCutScene/Canvas/Skip        the skip control
//   OpeningCutSceneVolume              the handler and its volume, where the car stops
//   TouchControls                      the on-screen touch controls (authored inactive)
//
// The first day: a loudspeaker by the road gives the first announcement when the officer walks
// onto its marking, and points him to the office, where the objectives of the day run through.
//   Days/Day1/Story/Loudspeaker        the announcement's volume and its marking ("Marking")
//   Days/Day1/Story/OfficeGuidance     the arrow to the office and the briefing
//   Days/Day1/Story/OfficeGuidance/Objectives/Frame   the briefing: "Announcement" over the
//                                      objective in "Text"; it goes after the last objective

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace content {

inline constexpr const char* kOpeningCutScene = "OpeningCutScene";
inline constexpr const char* kTouchControls = "TouchControls";

void PlaceOpeningCutScene(platform::Engine& engine);
// `day` is the first day's object.
void PlaceFirstAnnouncement(platform::Engine& engine, platform::SceneObject& day);

}  // namespace content
