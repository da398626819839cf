#pragma once
// Makes a scene object a physics body that moves with the colliders on it and on its children.
//
// A dynamic body is moved by the simulation (gravity, forces, contacts) and writes its pose back to
// its transform after every physics step. A kinematic body is moved only by code: by writing its
// transform (a teleport) or by MovePosition/MoveRotation (a motion over the next step, which pushes
// dynamic bodies in the way). Either kind follows its transform when code writes it between steps:
// the transform is the truth, and physics picks it up at the next step or query.
//
// The body's centre of mass is its object's origin; its inertia is that of a solid box of its mass
// bounding its solid colliders. Velocities are in world units (per second; radians per second for
// angular velocity, about world axes). The body takes part while it is enabled, its object active
// and the engine has a PhysicsWorld; when it stops taking part it comes to rest (velocities zero).

#include <array>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/behaviour.hpp"

namespace platform {

class PhysicsWorld;
struct BodyRecord;

enum class ForceMode {
    Force,          // newtons, applied over the next physics step
    Impulse,        // newton-seconds, changes the velocity at once
    Acceleration,   // like Force, but independent of mass
    VelocityChange  // like Impulse, but independent of mass
};

class RigidBody final : public Behaviour {
  public:
    bool IsKinematic() const { return isKinematic_; }
    // Any time, at once. The velocity is kept across the switch; a kinematic body's velocity is
    // replaced at each step by the motion of its MovePosition/MoveRotation (zero without one).
    void SetKinematic(bool kinematic);

    float Mass() const { return mass_; }
    // Must be positive and finite; anything else is refused with a warning. Default 1.
    void SetMass(float mass);
    // Each step the velocity is multiplied by 1 / (1 + drag x step). Negative values count as 0.
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }  // the same for angular velocity; 0.05
    void SetAngularDrag(float drag);
    bool UsesGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Per world axis: a frozen position axis keeps its coordinate, a frozen rotation axis its
    // angle.
    glm::bvec3 FrozenPosition() const { return freezePosition_; }
    void SetFreezePosition(glm::bvec3 freeze);
    glm::bvec3 FrozenRotation() const { return freezeRotation_; }
    void SetFreezeRotation(glm::bvec3 freeze);

    glm::vec3 Velocity() const;
    // Frozen axes stay zero; wakes the body. Ignored while it is not in a world, or not finite.
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 velocity);

    // Where the body is: a pending MovePosition/MoveRotation target, else its transform's pose.
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    // Requests for the next physics step (the last request before it wins; a request also wins
    // over a transform written meanwhile). A kinematic body travels there during the step; a
    // dynamic body is placed there at the start of the step and keeps its velocity. Requests made
    // while the body is not in a world are dropped.
    void MovePosition(glm::vec3 position);
    void MoveRotation(glm::quat rotation);

    // Forces act on dynamic bodies in a world only, and wake them; kinematic bodies ignore them.
    // A body that has not yet been in a world (made this frame in a batch still open, say: a
    // template's pieces) keeps what it was asked for and gets it, summed by mode, as it joins.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    // At a world point: also turns the body about its centre of mass.
    void AddForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode = ForceMode::Force);
    // A push away from `position`: strength `force` at the explosion, falling linearly to zero at
    // `radius` from it (no falloff when radius <= 0; nothing beyond the radius), along the
    // direction from a point `upwardsModifier` below the explosion to the body's centre of mass,
    // so that a positive modifier lifts. Acts at the centre of mass.
    void AddExplosionForce(float force, glm::vec3 position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // A dynamic body falls asleep after 2 s below 0.1 units/s and 0.1 rad/s, and is woken by
    // contacts, forces, velocity changes, moves and changes to colliders around it. Kinematic
    // bodies never sleep.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // Enabled, its object active, and a PhysicsWorld in the engine.
    bool InWorld() const { return world_ != nullptr; }

    // Join and leave the engine's PhysicsWorld (main thread, called by the engine only).
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend struct BodyRecord;

    bool isKinematic_ = false;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    glm::bvec3 freezePosition_{false};
    glm::bvec3 freezeRotation_{false};
    std::optional<glm::vec3> movePosition_;
    std::optional<glm::quat> moveRotation_;
    PhysicsWorld* world_ = nullptr;
    BodyRecord* record_ = nullptr;
    bool joinedOnce_ = false;
    // Central forces asked for before the first join, summed by ForceMode.
    std::array<glm::vec3, 4> pendingForces_{};
};

}  // namespace platform
