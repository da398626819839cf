#pragma once
// Drives a physics vehicle round a loop of waypoints, without end, by setting its rigid body's
// velocity and rotation every physics step on the horizontal plane: heights are ignored, and the
// vehicle never climbs by its own velocity.
//
// The vehicle needs a dynamic RigidBody on its own object (a kinematic one ignores velocities);
// without one it stands, with a warning.

#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class RigidBody;
class SceneObject;
}  // namespace platform

namespace game {

class SmoothWaypointFollower : public platform::Behaviour {
  public:
    // Registers the public fields, to be read by name.
    SmoothWaypointFollower();

    // The route, in order, driven in a loop; world positions. A waypoint destroyed meanwhile is
    // skipped (warned once).
    std::vector<platform::Ref<platform::SceneObject>> waypoints;
    // Scene units per second. A negative or non-finite speed counts as zero, with a warning.
    float moveSpeed = 5.0f;
    // Turning rate factor per second.
    float rotationSpeed = 5.0f;
    // Horizontal distance at which a waypoint counts as reached. A step of moveSpeed over one
    // physics step longer than twice this can jump past the waypoint every time; that is warned.
    float minDistance = 0.1f;

    // Main thread, before the first physics step: takes the vehicle's rigid body and checks the
    // speed against minDistance.
    void OnStart() override;
    // Main thread, once per fixed step, before the physics world steps.
    void OnPhysicsStep() override;

    // The waypoint being driven to.
    int CurrentWaypointIndex() const { return currentWaypointIndex; }

  private:
    void MoveToWaypoint();
    float Speed();
    void CheckStepAgainstMinDistance(float fixedStep);
    void NextWaypoint();

    int currentWaypointIndex = 0;
    platform::Ref<platform::RigidBody> rb;
    bool warnedSpeed_ = false;
    bool warnedMissing_ = false;
    bool warnedBody_ = false;
    // The configuration last checked for overshooting, so that a change is checked again.
    float checkedSpeed_ = 0.0f;
    float checkedMinDistance_ = 0.0f;
    float checkedStep_ = 0.0f;
};

}  // namespace game
