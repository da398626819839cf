/*
 * Keeps a body's settings in its own members and carries them to the Bullet body behind record_
 * when there is one. Setters store first and forward second, so settings made outside a world are
 * kept, while velocities and move requests made there are dropped. Forces asked for before the
 * first join gather in pendingForces_, and OnEnable replays them through AddForce. Calls meant to
 * set a body moving also wake it, since Bullet does not integrate a sleeping one.
 */
#include "platform/physics/rigid_body.hpp"

#include <cmath>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/physics/physics_records.hpp"
#include "platform/physics/physics_world.hpp"

namespace platform {

namespace {

// NaN and infinity become 0 as well, so a bad drag value never reaches the stored settings.
float NonNegative(float value) {
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

}  // namespace

void RigidBody::OnEnable() {
    if (auto* world = GetEngine().GetSystem<PhysicsWorld>()) {
        world->Join(*this);
        if (!joinedOnce_) {
            // Set before the replay: should there still be no record, AddForce then drops the sums
            // instead of adding them to the array being read.
            joinedOnce_ = true;
            // The index is the ForceMode value. Impulses of (0,1,0) and (0,2,0) asked for earlier
            // were summed in slot 1 and go out as one impulse of (0,3,0).
            for (std::size_t mode = 0; mode < pendingForces_.size(); ++mode)
                if (pendingForces_[mode] != glm::vec3(0.0f))
                    AddForce(pendingForces_[mode], static_cast<ForceMode>(mode));
            pendingForces_ = {};
        }
    } else
        LogWarning("RigidBody of '" + Object().Path() +
                   "' takes no part in physics: the engine has no PhysicsWorld");
}

void RigidBody::OnDisable() {
    // world_ is null when the body was enabled without a PhysicsWorld, and then there is nothing
    // to leave.
    if (world_)
        world_->Leave(*this);
}

void RigidBody::SetKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    if (record_)
        record_->SetKinematic(kinematic);
}

void RigidBody::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0.0f) {
        LogWarning("RigidBody of '" + Object().Path() + "': mass " + std::to_string(mass) +
                   " refused; it must be positive");
        return;
    }
    mass_ = mass;
    if (record_)
        record_->ApplySettings();
}

void RigidBody::SetDrag(float drag) {
    drag_ = NonNegative(drag);
}

void RigidBody::SetAngularDrag(float drag) {
    angularDrag_ = NonNegative(drag);
}

void RigidBody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (record_) {
        record_->ApplySettings();
        // Without this a body asleep in mid-air would stay there after gravity is turned on, until
        // something else woke it.
        WakeUp();
    }
}

void RigidBody::SetFreezePosition(glm::bvec3 freeze) {
    freezePosition_ = freeze;
    if (record_)
        record_->ApplySettings();
}

void RigidBody::SetFreezeRotation(glm::bvec3 freeze) {
    freezeRotation_ = freeze;
    if (record_)
        record_->ApplySettings();
}

glm::vec3 RigidBody::Velocity() const {
    return record_ ? ToGlm(record_->rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

void RigidBody::SetVelocity(glm::vec3 velocity) {
    if (!record_ || !IsFinite(velocity))
        return;
    btRigidBody& rigid = *record_->rigid;
    // The factor works per axis: with (1,0,1), a velocity of (3,4,0) is stored as (3,0,0).
    rigid.setLinearVelocity(ToBullet(velocity) * rigid.getLinearFactor());
    WakeUp();
}

glm::vec3 RigidBody::AngularVelocity() const {
    return record_ ? ToGlm(record_->rigid->getAngularVelocity()) : glm::vec3(0.0f);
}

void RigidBody::SetAngularVelocity(glm::vec3 velocity) {
    if (!record_ || !IsFinite(velocity))
        return;
    btRigidBody& rigid = *record_->rigid;
    rigid.setAngularVelocity(ToBullet(velocity) * rigid.getAngularFactor());
    WakeUp();
}

glm::vec3 RigidBody::Position() const {
    // A pending target wins over the transform, so code that moves the body in small additions
    // within one frame builds on its last request.
    return movePosition_.value_or(GetTransform().Position());
}

glm::quat RigidBody::Rotation() const {
    return moveRotation_.value_or(GetTransform().Rotation());
}

void RigidBody::MovePosition(glm::vec3 position) {
    if (!record_)
        return;
    if (!IsFinite(position)) {
        LogWarning("RigidBody of '" + Object().Path() + "': MovePosition to " + ToText(position) +
                   " refused");
        return;
    }
    movePosition_ = position;
    WakeUp();
}

void RigidBody::MoveRotation(glm::quat rotation) {
    if (!record_)
        return;
    // A quaternion of almost no length has no direction to keep, and normalizing it would divide
    // by about zero.
    if (!IsFinite(rotation) || glm::length(rotation) < 1e-6f) {
        LogWarning("RigidBody of '" + Object().Path() + "': MoveRotation refused (not a rotation)");
        return;
    }
    moveRotation_ = glm::normalize(rotation);
    WakeUp();
}

void RigidBody::AddForce(glm::vec3 force, ForceMode mode) {
    if (!IsFinite(force))
        return;
    if (!record_) {
        // Only a body that has never joined queues forces; one that has left a world drops them,
        // so nothing old is replayed when it is enabled again.
        if (!joinedOnce_ && !isKinematic_)
            pendingForces_[static_cast<std::size_t>(mode)] += force;
        return;
    }
    if (record_->kinematic)
        return;
    btRigidBody& rigid = *record_->rigid;
    const btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            rigid.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so multiplying first cancels it: acceleration 2
            // on mass 4 is a force of 8, and 8 / 4 gives 2 again. VelocityChange does the same
            // with an impulse.
            rigid.applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            rigid.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            rigid.applyCentralImpulse(f * mass_);
            break;
    }
    rigid.activate(true);
}

void RigidBody::AddForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode) {
    if (!record_ || record_->kinematic || !IsFinite(force) || !IsFinite(position))
        return;
    btRigidBody& rigid = *record_->rigid;
    const btVector3 f = ToBullet(force);
    // Bullet wants the lever arm from the centre of mass, not a world point. Position() supplies
    // that centre, so a pending MovePosition target shifts the arm.
    const btVector3 offset = ToBullet(position - Position());
    switch (mode) {
        case ForceMode::Force:
            rigid.applyForce(f, offset);
            break;
        case ForceMode::Acceleration:
            rigid.applyForce(f * mass_, offset);
            break;
        case ForceMode::Impulse:
            rigid.applyImpulse(f, offset);
            break;
        case ForceMode::VelocityChange:
            rigid.applyImpulse(f * mass_, offset);
            break;
    }
    rigid.activate(true);
}

void RigidBody::AddExplosionForce(float force, glm::vec3 position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    // With no record, a body that has not joined yet is let through so that AddForce can queue the
    // push; its distance is measured from where it is now, not from where it later joins.
    if (record_ ? record_->kinematic : (joinedOnce_ || isKinematic_))
        return;
    if (!std::isfinite(force) || !IsFinite(position) || std::isnan(radius) ||
        !std::isfinite(upwardsModifier))
        return;
    const glm::vec3 centre = Position();
    const float distance = glm::length(centre - position);
    if (radius > 0.0f && distance > radius)
        return;
    // With radius 10 and distance 4 this is 0.6, so a force of 50 pushes with 30. A radius of 0 or
    // less skips the division and keeps full strength.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Only the direction uses the lowered point; the falloff above is measured from the real one,
    // so the modifier tilts the push without weakening it.
    const glm::vec3 apparent = position - glm::vec3(0.0f, upwardsModifier, 0.0f);
    const glm::vec3 away = centre - apparent;
    const float length = glm::length(away);
    // A body right at the apparent centre has no direction away from it, so it is pushed straight
    // up rather than by NaN.
    const glm::vec3 direction = length > 1e-6f ? away / length : kUp;
    AddForce(direction * (force * falloff), mode);
}

bool RigidBody::IsSleeping() const {
    return record_ && !record_->kinematic &&
           record_->rigid->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::Sleep() {
    if (!record_ || record_->kinematic)
        return;
    btRigidBody& rigid = *record_->rigid;
    // Velocities and gathered forces are cleared first, or the body would carry on with them when
    // next woken.
    rigid.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    rigid.clearForces();
    rigid.setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
    if (record_ && !record_->kinematic)
        record_->rigid->activate(true);
}

}  // namespace platform
