#pragma once
// Drives a vehicle on its dynamic RigidBody: throttle pushes it along its forward axis while the
// engine runs, brakes slow it whether the engine runs or not, steering turns it in proportion to
// its speed, and its tyres keep it from sliding sideways. It drives only while enabled; a
// disabled controller lets go of the controls and the vehicle stands (ground friction stops it).
// Enter and exit points say where a driver gets in and out.
//
// With `useInput` and an Input system, the axes drive it every physics step (Vertical throttle,
// Horizontal steering, Space brakes), replacing what SetInput gave.

#include <glm/glm.hpp>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class AudioSource;
class RigidBody;
class SceneObject;

class VehicleController final : public Behaviour {
  public:
    // Registers the operations StartEngine, KillEngine and SetInput (throttle, steer, brake).
    VehicleController();

    // Set in the scene.
    float motorAcceleration = 8.0f;    // units/s^2 at full throttle, before ground friction
    float brakeDeceleration = 10.0f;   // units/s^2 at full brake
    float rollingDeceleration = 0.5f;  // units/s^2 while coasting or with the engine off
    float maxSpeed = 20.0f;            // units/s forward; throttle adds nothing beyond it
    float maxReverseSpeed = 5.0f;      // units/s backward
    float maxSteerAngle = 30.0f;       // degrees of the front wheels at full steering
    float wheelBase = 2.6f;            // front to rear axle; a shorter one turns tighter
    bool useInput = true;
    Ref<SceneObject> enterPoint;   // where a driver stands to get in
    Ref<SceneObject> exitPoint;    // where a driver is put when getting out
    Ref<AudioSource> engineAudio;  // optional: plays while the engine runs
    // The gearbox as the dashboard shows it; written by whoever resets the vehicle.
    float engineRPM = 0.0f;  // engine speed, revolutions per minute
    int currentGear = 1;

    // Throttle -1..1 (negative reverses), steer -1..1 (positive turns right), brake 0..1; values
    // outside are clamped, values that are not numbers read as 0.
    void SetInput(float throttle, float steer, float brake);
    float Throttle() const { return throttle_; }
    float Steer() const { return steer_; }
    float Brake() const { return brake_; }

    // Starting a running engine, or killing a stopped one, changes nothing and raises nothing.
    void StartEngine();
    void KillEngine();
    bool EngineRunning() const { return engineRunning_; }
    // Raised after the engine started and after it stopped, on the main thread.
    BoundEvent<> onEngineStarted;
    BoundEvent<> onEngineStopped;

    // Signed speed along the vehicle's forward axis; 0 without a body in the world.
    float ForwardSpeed() const;
    // Where a driver gets in and out: the points' positions, else 2 units to the vehicle's left.
    glm::vec3 EnterPosition() const;
    glm::vec3 ExitPosition() const;

    // Main thread, once per fixed step while enabled: applies the controls to the body (a
    // kinematic body, or one outside the world, is left alone).
    void OnPhysicsStep() override;
    // Lets go of throttle, steering and brake.
    void OnDisable() override;

  private:
    RigidBody* Body() const;
    glm::vec3 Beside() const;

    float throttle_ = 0.0f;
    float steer_ = 0.0f;
    float brake_ = 0.0f;
    bool engineRunning_ = false;
};

}  // namespace platform
