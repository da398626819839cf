/*
 * Steers a rigid body towards one waypoint at a time. Each physics step MoveToWaypoint resolves
 * the body and the current waypoint, then either advances the index, when the waypoint is reached
 * or unusable, or sets the body's rotation and velocity. OnStart must have run first, since it
 * fills `rb`. The warning flags keep a lasting fault from filling the log at every step.
 */
#include "game/checkpoint/smooth_waypoint_follower.hpp"

#include <cmath>

#include <fmt/format.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/physics/rigid_body.hpp"

namespace game {

namespace {

// Closer than this, the waypoint gives no direction to drive in. A waypoint this close also
// counts as reached whatever minDistance says: with no direction the vehicle would stop short of
// it for good.
constexpr float kNoDirection = 0.00001f;

}  // namespace

SmoothWaypointFollower::SmoothWaypointFollower() {
    RegisterField("waypoints", &SmoothWaypointFollower::waypoints);
    RegisterField("moveSpeed", &SmoothWaypointFollower::moveSpeed);
    RegisterField("rotationSpeed", &SmoothWaypointFollower::rotationSpeed);
    RegisterField("minDistance", &SmoothWaypointFollower::minDistance);
}

void SmoothWaypointFollower::OnStart() {
    rb = Object().GetBehaviour<platform::RigidBody>();
    CheckStepAgainstMinDistance(static_cast<float>(GetEngine().GetTime().fixedDeltaTime));
}

void SmoothWaypointFollower::OnPhysicsStep() {
    MoveToWaypoint();
}

// A usable speed clears the flag, so a speed that goes bad again later is warned about again.
float SmoothWaypointFollower::Speed() {
    if (std::isfinite(moveSpeed) && moveSpeed >= 0.0f) {
        warnedSpeed_ = false;
        return moveSpeed;
    }
    if (!warnedSpeed_) {
        warnedSpeed_ = true;
        LogWarning(fmt::format(
            "SmoothWaypointFollower of '{}': moveSpeed {} cannot drive; the vehicle stands",
            Object().Path(), moveSpeed));
    }
    return 0.0f;
}

// Goes on only when one of the three values has changed. The zone round a waypoint is twice
// minDistance across, so a longer step can leap over it: speed 5 over 0.02 s is 0.1 units and
// stays silent with minDistance 0.1, while 0.05 s gives 0.25, above 0.2, and warns.
void SmoothWaypointFollower::CheckStepAgainstMinDistance(float fixedStep) {
    if (moveSpeed == checkedSpeed_ && minDistance == checkedMinDistance_ &&
        fixedStep == checkedStep_)
        return;
    checkedSpeed_ = moveSpeed;
    checkedMinDistance_ = minDistance;
    checkedStep_ = fixedStep;
    const float step = moveSpeed * fixedStep;
    if (step > 2.0f * minDistance)
        LogWarning(fmt::format(
            "SmoothWaypointFollower of '{}': a step of {:.3f} units (moveSpeed {} over {} s) is "
            "longer than twice minDistance {}; the vehicle can pass its waypoints without "
            "reaching them",
            Object().Path(), step, moveSpeed, fixedStep, minDistance));
}

void SmoothWaypointFollower::NextWaypoint() {
    ++currentWaypointIndex;
    if (currentWaypointIndex >= static_cast<int>(waypoints.size()))
        currentWaypointIndex = 0;
}

void SmoothWaypointFollower::MoveToWaypoint() {
    if (waypoints.empty())
        return;
    // The route may have been shortened meanwhile.
    if (currentWaypointIndex >= static_cast<int>(waypoints.size()))
        currentWaypointIndex = 0;
    platform::RigidBody* body = rb.Get();
    if (!body) {
        if (!warnedBody_) {
            warnedBody_ = true;
            LogWarning(fmt::format(
                "SmoothWaypointFollower of '{}' has no rigid body of its own; the vehicle stands",
                Object().Path()));
        }
        return;
    }
    const float fixedStep = static_cast<float>(GetEngine().GetTime().fixedDeltaTime);
    CheckStepAgainstMinDistance(fixedStep);

    platform::SceneObject* waypoint = waypoints[currentWaypointIndex].Get();
    const glm::vec3 target = waypoint ? waypoint->GetTransform().Position() : glm::vec3(0.0f);
    if (!waypoint || !platform::IsFinite(target)) {
        if (!warnedMissing_) {
            warnedMissing_ = true;
            LogWarning(fmt::format(
                "SmoothWaypointFollower of '{}': waypoint {} is {}; skipping it (and any other "
                "such, unwarned)",
                Object().Path(), currentWaypointIndex,
                waypoint ? "not at a finite position" : "gone"));
        }
        // One waypoint is skipped per physics step and the body's velocity is left as it was, so a
        // list without usable entries cannot loop here.
        NextWaypoint();
        return;
    }

    glm::vec3 offset = target - GetTransform().Position();
    offset.y = 0.0f;
    const float distance = glm::length(offset);
    // A minDistance that is negative or NaN fails the comparison and falls back to kNoDirection.
    const float reached = minDistance > kNoDirection ? minDistance : kNoDirection;
    if (distance <= reached) {
        // Velocity and rotation keep their values for this step.
        NextWaypoint();
        return;
    }

    const glm::vec3 direction = distance > kNoDirection ? offset / distance : glm::vec3(0.0f);
    // The third argument is the share of the remaining turn made in this step: 5 * 0.02 s gives a
    // tenth, so the turn slows as the heading comes close.
    body->MoveRotation(platform::Slerp(body->Rotation(), platform::LookRotation(direction),
                                       rotationSpeed * fixedStep));
    // direction.y is 0, so any vertical velocity of the body is overwritten with 0 too.
    body->SetVelocity(direction * Speed());
}

}  // namespace game
