/*
 * Drives a rigid body like a car from stored throttle, steering and brake values. SetInput or the
 * input axes fill those values, and OnPhysicsStep turns them into drive, braking, grip and yaw.
 * The engine state gates only the drive force; starting and killing it also control the engine
 * sound and raise events.
 */
#include "platform/packages/vehicle_controller.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/rigid_body.hpp"

namespace platform {

namespace {

float ClampOrZero(float v, float low, float high) {
    // Clamping would let NaN through, so non-finite values are replaced first: 2 becomes the upper
    // limit, but infinity becomes 0.
    return std::isfinite(v) ? std::clamp(v, low, high) : 0.0f;
}

glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

VehicleController::VehicleController() {
    RegisterOperation("StartEngine", &VehicleController::StartEngine);
    RegisterOperation("KillEngine", &VehicleController::KillEngine);
    RegisterOperation("SetInput", &VehicleController::SetInput);
}

void VehicleController::SetInput(float throttle, float steer, float brake) {
    throttle_ = ClampOrZero(throttle, -1.0f, 1.0f);
    steer_ = ClampOrZero(steer, -1.0f, 1.0f);
    brake_ = ClampOrZero(brake, 0.0f, 1.0f);
}

void VehicleController::StartEngine() {
    if (engineRunning_)
        return;
    // The state changes before the event, so a listener that calls StartEngine again returns at
    // once.
    engineRunning_ = true;
    if (AudioSource* audio = engineAudio.Get())
        audio->Play();
    onEngineStarted.Invoke();
}

void VehicleController::KillEngine() {
    if (!engineRunning_)
        return;
    engineRunning_ = false;
    if (AudioSource* audio = engineAudio.Get())
        audio->Stop();
    onEngineStopped.Invoke();
}

RigidBody* VehicleController::Body() const {
    return Object().GetBehaviour<RigidBody>();
}

float VehicleController::ForwardSpeed() const {
    const RigidBody* body = Body();
    if (!body || !body->InWorld())
        return 0.0f;
    const glm::vec3 forward = Flat(GetTransform().Forward());
    // A vehicle pointing straight up or down has no horizontal heading, and normalizing a zero
    // vector would give NaN. The negated test also catches a NaN length.
    if (!(glm::length(forward) > 1e-6f))
        return 0.0f;
    return glm::dot(body->Velocity(), glm::normalize(forward));
}

glm::vec3 VehicleController::Beside() const {
    return GetTransform().Position() - GetTransform().Right() * 2.0f;
}

glm::vec3 VehicleController::EnterPosition() const {
    const SceneObject* point = enterPoint.Get();
    return point ? point->GetTransform().Position() : Beside();
}

glm::vec3 VehicleController::ExitPosition() const {
    const SceneObject* point = exitPoint.Get();
    return point ? point->GetTransform().Position() : Beside();
}

void VehicleController::OnDisable() {
    SetInput(0.0f, 0.0f, 0.0f);
}

void VehicleController::OnPhysicsStep() {
    RigidBody* body = Body();
    if (!body || !body->InWorld() || body->IsKinematic())
        return;
    // The axes overwrite the stored controls on each step; without an Input system the values from
    // SetInput stay in force.
    if (useInput)
        if (const auto* input = GetEngine().GetSystem<Input>())
            SetInput(input->GetAxis(Axis::Vertical), input->GetAxis(Axis::Horizontal),
                     input->GetKey(Key::Space) ? 1.0f : 0.0f);

    const float step = static_cast<float>(GetEngine().GetTime().fixedDeltaTime);
    glm::vec3 forward = Flat(GetTransform().Forward());
    if (!(glm::length(forward) > 1e-6f))
        return;  // standing on its nose: no grip to drive with
    forward = glm::normalize(forward);
    const glm::vec3 velocity = body->Velocity();
    const float speed = glm::dot(velocity, forward);

    const bool driving = engineRunning_ && throttle_ != 0.0f;
    // The limit is checked in the direction of the throttle, so reverse throttle still works at 3
    // units/s forward, since 3 is above -5.
    if (driving && (throttle_ > 0.0f ? speed < maxSpeed : speed > -maxReverseSpeed))
        body->AddForce(forward * throttle_ * motorAcceleration, ForceMode::Acceleration);

    const float slowing = brake_ * brakeDeceleration + (driving ? 0.0f : rollingDeceleration);
    if (slowing > 0.0f && speed != 0.0f) {
        // Capping the change at the current speed stops the vehicle instead of reversing it. At
        // full brake while coasting, 10.5 units/s^2 over a 0.02 s step removes 0.21, but a speed
        // of 0.1 loses just 0.1.
        const float change = std::min(std::abs(speed), slowing * step);
        body->AddForce(forward * (speed > 0.0f ? -change : change), ForceMode::VelocityChange);
    }

    // The tyres grip: no sideways sliding.
    const glm::vec3 sideways = Flat(velocity) - forward * speed;
    // Velocity (3, -1, 4) with forward (0, 0, 1) has a sideways part of (3, 0, 0). Cancelling that
    // leaves the vertical motion to gravity and the ground.
    body->AddForce(-sideways, ForceMode::VelocityChange);

    glm::vec3 spin = body->AngularVelocity();
    // Yaw rate is speed times the tangent of the wheel angle over the wheel base: 10 units/s at 30
    // degrees and 2.6 gives about 2.2 rad/s. A standing vehicle does not turn, and reversing flips
    // the sign. The floor of 0.1 prevents division by zero, and pitch and roll rates are kept.
    spin.y = speed * std::tan(glm::radians(steer_ * maxSteerAngle)) / std::max(wheelBase, 0.1f);
    body->SetAngularVelocity(spin);
}

}  // namespace platform
