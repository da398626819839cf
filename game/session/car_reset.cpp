/*
 * Moves a car back in two steps: ResetCarPosition schedules ResetCar by its operation name, and
 * ResetCar does the work at once, so calling it directly skips the delay. The references are read
 * when ResetCar runs, so a car or point that disappears during the wait is caught there.
 */
#include "game/session/car_reset.hpp"

#include "platform/engine/scene_object.hpp"

namespace game {

CarReset::CarReset() {
    RegisterOperation("ResetCarPosition", &CarReset::ResetCarPosition);
    RegisterOperation("ResetCar", &CarReset::ResetCar);
    RegisterField("carController", &CarReset::carController);
    RegisterField("resetPoint", &CarReset::resetPoint);
    RegisterField("carRigidbody", &CarReset::carRigidbody);
}

void CarReset::OnStart() {
    // Replaces a body set in the scene; without a car controller the set one stays.
    if (auto* car = carController.Get())
        carRigidbody = car->Object().GetBehaviour<platform::RigidBody>();
}

void CarReset::ResetCarPosition() {
    Schedule("ResetCar", kResetDelay);
}

void CarReset::ResetCar() {
    auto* car = carController.Get();
    auto* point = resetPoint.Get();
    if (!car || !point) {
        LogWarning("CarReset: no car controller or reset point; nothing is moved");
        return;
    }
    auto& transform = car->Object().GetTransform();
    transform.SetPosition(point->GetTransform().Position());
    transform.SetRotation(point->GetTransform().Rotation());
    // Moving the transform does not stop the body: without this the car could carry its old motion
    // on from the reset point.
    if (auto* body = carRigidbody.Get()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    car->engineRPM = 0.0f;
    car->currentGear = 1;
    LogInfo("CarReset: '" + car->Object().Path() + "' is back at '" + point->Path() + "'");
}

}  // namespace game
