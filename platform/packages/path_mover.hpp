#pragma once
// Moves its object along a route of waypoint objects at a steady speed, once (stopping at the
// last waypoint) or in a loop. Enabling it sets the object off: a mover placed disabled starts
// when it is first enabled, a disabled one resumes where it stopped, and one that had finished
// its route starts it again from the first waypoint.
//
// With a RigidBody in the world on its object it moves in physics steps: a kinematic body by
// MovePosition/MoveRotation (so it pushes what is in its way and trigger volumes notice it), a
// dynamic one by setting its velocity each step (zeroed at the end of the route). Without one it
// moves the transform once per frame. Either way it follows the scaled time.

#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class RigidBody;
class SceneObject;

class PathMover final : public Behaviour {
  public:
    // Registers the operation Restart.
    PathMover();

    // Set in the scene.
    std::vector<Ref<SceneObject>> waypoints;  // in order; a destroyed one is passed over
    float speed = 5.0f;                       // units per second; 0 or less stands still
    bool loop = false;                        // after the last waypoint, on to the first
    bool faceTravel = true;                   // turn to face the way it moves (on the ground plane)
    float turnSpeed = 360.0f;                 // degrees per second; 0 or less turns at once

    // Index of the waypoint it is heading for; the route's length once finished.
    int CurrentWaypoint() const { return index_; }
    bool IsFinished() const { return finished_; }
    // Enabled, not finished, and with a route.
    bool IsMoving() const { return IsActiveAndEnabled() && !finished_ && !waypoints.empty(); }
    // Heads for the first waypoint again (from wherever the object is).
    void Restart();

    // Raised with a waypoint's index as it is reached, and once when a route driven once ends
    // (after the last waypoint's event). Main thread, during the step that moved it there.
    BoundEvent<int> onWaypointReached;
    BoundEvent<> onFinished;

    // Main thread. OnEnable starts a finished route again; OnPhysicsStep moves a body, OnFrame a
    // plain transform.
    void OnEnable() override;
    void OnPhysicsStep() override;
    void OnFrame() override;

  private:
    RigidBody* MovingBody() const;
    void Advance(float seconds, RigidBody* body);

    int index_ = 0;
    bool finished_ = false;
};

}  // namespace platform
