#pragma once
// The traffic on the road past the checkpoint of "GameplayFinal 1": the looping cars of the
// traffic routes (SmoothWaypointFollower, driven by physics steps) on the carriageways beside the
// checkpoint's road, and the delivery car (CarMovement, driven every frame) that comes down the
// shoulder and parks in the lay-by north of the police van's road, once each day.
//
// Every traffic vehicle is tagged kTrafficTag. The loops keep to x <= -5 and x >= 5, off the
// queue's lanes, turn north of the counted line and the approved end point (z >= 22), and close
// far north of the police van's road to the camp.
//
// Object paths: `World/TrafficFrame/Traffic/ArrivingCar1`..., `LeavingCar1`..., `DeliveryCar` (a
// scene root:
// its mover keeps it across scene loads), and `Days/DayN/DeliveryDrive`, which sets it off when
// day N begins.

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace game {
class SmoothWaypointFollower;
}

namespace content {

// Sets the delivery car off along its route each time its day begins: puts it at the start and
// gives it a new CarMovement, whose start removes the day before's mover (one mover at a time).
class DailyDrive final : public platform::Behaviour {
  public:
    // Set in the scene.
    platform::Ref<platform::SceneObject> car;
    std::vector<platform::Ref<platform::SceneObject>> route;
    glm::vec3 start{0.0f};
    float speed = 5.0f;

    // Raised when the car sets off, and once it has parked at the end of its route with the
    // waypoints the looping cars reached meanwhile. Main thread.
    platform::BoundEvent<> onSetOff;
    platform::BoundEvent<int> onParked;

    // Main thread. The first OnEnable (the day begins) sets the car off; OnFrame watches it and
    // the loops.
    void OnEnable() override;
    void OnFrame() override;

    // The car was set off by this day.
    bool SetOff() const { return setOff_; }

  private:
    std::vector<platform::Ref<game::SmoothWaypointFollower>> loops_;
    std::vector<int> lastIndex_;
    int reached_ = 0;
    bool parked_ = true;
    bool setOff_ = false;
};

inline constexpr const char* kDeliveryCarName = "DeliveryCar";

// Builds the looping traffic under `world`, the delivery car and its route, and a DailyDrive
// under each day object in `days`. Needs the physics world.
void PlaceGameplayTraffic(platform::Engine& engine, platform::SceneObject& world,
                          const std::vector<platform::SceneObject*>& days);

}  // namespace content
