#pragma once
// The checkpoint of one day in "GameplayFinal 1", built under the day's object: the lever with the
// queue on its handle trigger (whose box volume is where the player pulls), the barrier with its
// animation controller, the stop point, the approved end point, the day's queue of vehicles (cars
// and the truck from the vehicle templates, each with its return route for a reject), the exit
// scenarios, and the accept and reject controls.
//
// Object paths below "Days/DayN/Checkpoint": "Lever/HandleTrigger" (the queue), "Barrier",
// "StopPoint", "ApprovedEndPoint", "Queue/Vehicle1".."Queue/VehicleN" (each holding the spawned
// vehicle and its "ReturnRoute"); the controls are "Days/DayN/CheckpointControls/Accept" and
// ".../Reject" (the reject that also puts the officer back at his post).

#include <string_view>

namespace platform {
class Engine;
class SceneObject;
struct AnimatorDefinition;
}  // namespace platform

namespace game {
class TriggerPlayAnimator;
}

namespace content {

// Vehicles in each day's queue.
inline constexpr int kQueueLength = 6;
inline constexpr std::string_view kCheckpointControls = "CheckpointControls";

// Builds the checkpoint of day `dayIndex` (0-based) under `day`; `player` is the officer the reject
// control puts back at his post. For the gameplay scene's builder (inside its batch). Returns the
// queue, on "Checkpoint/Lever/HandleTrigger".
game::TriggerPlayAnimator& BuildCheckpoint(platform::Engine& engine, platform::SceneObject& day,
                                           int dayIndex, platform::SceneObject& player);

// The lever's animation controller: Idle -(Pull)-> Pulled (the handle swings down and back, and
// the clip sets Pull false at its end) -> Idle.
platform::AnimatorDefinition LeverAnimator();
// The barrier's: Closed -(open)-> Raising (clears open) -> Up (sets close at its end) -(close)->
// Lowering (clears close) -> Closed.
platform::AnimatorDefinition BarrierAnimator();

}  // namespace content
