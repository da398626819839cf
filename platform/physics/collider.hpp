#pragma once
// A shape attached to a scene object that takes part in physics: a solid collider blocks rigid
// bodies and reports contacts, a trigger volume blocks nothing and reports what enters, stays in
// and leaves it.
//
// A collider belongs to the nearest active, enabled RigidBody on its object or a parent and moves
// with it; without one it is static. Either way it follows its scene object's transform, scale
// included, when code moves it. It takes part while it is enabled (Behaviour::SetEnabled), its
// object is active in the hierarchy and the engine has a PhysicsWorld; leaving in any of these
// ways ends the pairs it is in (see PhysicsWorld for the events).
//
// Volume and contact notifications go to the behaviours of the collider's own object and, when
// the collider is on a child of its rigid body's object, to the behaviours of that object too.
// Pairs form only where at least one of the two colliders has a rigid body, kinematic ones
// included: two static colliders never notice each other.

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/physics/collider_shape.hpp"

namespace platform {

class PhysicsWorld;
class RigidBody;
struct ColliderRecord;

class Collider final : public Behaviour {
  public:
    Collider() = default;
    explicit Collider(ColliderShape shape, bool isTrigger = false);

    const ColliderShape& Shape() const { return shape_; }
    // Takes effect at the next physics step or query. Sizes below 0.0001 (or not finite) are
    // raised to 0.0001 with a warning.
    void SetShape(ColliderShape shape);

    bool IsTrigger() const { return isTrigger_; }
    // Switching at once ends every pair the collider is in: a trigger volume it was in, or that it
    // was, reports the exit after the next physics step, and new pairs of the new kind form at
    // that step.
    void SetTrigger(bool isTrigger);

    // Its scene object's tag, for the exact comparisons that volume callbacks make.
    const std::string& Tag() const;
    // The rigid body it moves with: the nearest active, enabled RigidBody on its object or a
    // parent; nullptr for a static collider.
    RigidBody* AttachedBody() const;
    // Enabled, its object active, and a PhysicsWorld in the engine.
    bool InWorld() const { return world_ != nullptr; }

    // Join and leave the engine's PhysicsWorld (main thread, called by the engine only).
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;

    ColliderShape shape_ = BoxShape{};
    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;
    ColliderRecord* record_ = nullptr;
};

}  // namespace platform
