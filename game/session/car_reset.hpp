#pragma once
// Puts a car back on its reset point a second after it is asked to (a stuck or overturned
// vehicle): at the point's position and rotation, standing still, the engine idle at 0
// revolutions per minute and in first gear.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/transform.hpp"
#include "platform/packages/vehicle_controller.hpp"
#include "platform/physics/rigid_body.hpp"

namespace game {

class CarReset : public platform::Behaviour {
  public:
    static constexpr double kResetDelay = 1.0;

    // Registers ResetCarPosition and ResetCar, and the public fields.
    CarReset();

    // Set in the scene.
    platform::Ref<platform::VehicleController> carController;
    platform::Ref<platform::SceneObject> resetPoint;
    // Found on the car controller's object before the first frame.
    platform::Ref<platform::RigidBody> carRigidbody;

    // Schedules ResetCar after kResetDelay seconds.
    void ResetCarPosition();
    void ResetCar();

    void OnStart() override;
};

}  // namespace game
