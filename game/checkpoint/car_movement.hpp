#pragma once
// Drives a vehicle once along a route of waypoints by moving its transform every frame: it turns
// towards the waypoint ahead, lands exactly on each one, spins its wheels, and stops for good at
// the last waypoint.
//
// Registration: the first mover started while none is registered becomes `instance`. A mover
// started while the registered one still exists destroys that mover behaviour (its vehicle stays
// where it is, standing) and does not register itself. Every mover keeps its vehicle across scene
// loads.

#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class SceneObject;
}

namespace game {

class CarMovement : public platform::Behaviour {
  public:
    // Registers the public fields, to be read by name.
    CarMovement();

    // The route, in order; world positions. A waypoint destroyed before the vehicle reaches it is
    // skipped with a warning.
    std::vector<platform::Ref<platform::SceneObject>> waypoints;
    // Scene units per second. Zero parks the vehicle; a negative or non-finite speed counts as
    // zero, with a warning.
    float moveSpeed = 5.0f;
    // Spun about their own right (X) axis as the vehicle drives.
    std::vector<platform::Ref<platform::SceneObject>> wheelTransforms;

    static inline platform::Ref<CarMovement> instance;

    // Main thread, before the first frame: registration (above), then one step of the route.
    void OnStart() override;
    // Main thread, once per frame: one step of the route, by the frame's scaled time.
    void OnFrame() override;

    // The waypoint being driven to; the route's length once finished.
    int CurrentWaypointIndex() const { return currentWaypointIndex; }
    bool Finished() const { return currentWaypointIndex >= static_cast<int>(waypoints.size()); }

  private:
    void MoveToNextWaypoint();
    float StepLength(float deltaTime);

    int currentWaypointIndex = 0;
    bool warnedSpeed_ = false;
};

}  // namespace game
