/*
 * Drives an object along its waypoints by spending a distance budget each step. OnPhysicsStep and
 * OnFrame both feed Advance, and MovingBody decides which of them acts, so an object never moves
 * twice. Advance first works out the new position and raises waypoint events, then applies the
 * pose to the body or transform, and raises onFinished last.
 */
#include "platform/packages/path_mover.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/physics/rigid_body.hpp"

namespace platform {

namespace {

glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
    // q and -q are the same rotation, so the sign is dropped; the cap keeps rounding above 1 from
    // making acos return NaN.
    const float dot = std::min(1.0f, std::abs(glm::dot(from, to)));
    const float angle = glm::degrees(2.0f * std::acos(dot));
    if (!(maxDegrees > 0.0f) || angle <= maxDegrees)
        return to;
    // Turning 90 degrees with 7.2 allowed goes 0.08 of the way. The angle is above 0 here, as
    // smaller ones returned earlier.
    return Slerp(from, to, maxDegrees / angle);
}

}  // namespace

PathMover::PathMover() {
    RegisterOperation("Restart", &PathMover::Restart);
}

void PathMover::Restart() {
    index_ = 0;
    finished_ = false;
}

void PathMover::OnEnable() {
    if (finished_)
        Restart();
}

RigidBody* PathMover::MovingBody() const {
    RigidBody* body = Object().GetBehaviour<RigidBody>();
    // A body outside the physics world counts as none, which leaves the motion to OnFrame.
    return body && body->InWorld() ? body : nullptr;
}

void PathMover::OnPhysicsStep() {
    if (RigidBody* body = MovingBody())
        Advance(static_cast<float>(GetEngine().GetTime().fixedDeltaTime), body);
}

void PathMover::OnFrame() {
    if (!MovingBody())
        Advance(static_cast<float>(GetEngine().GetTime().deltaTime), nullptr);
}

void PathMover::Advance(float seconds, RigidBody* body) {
    if (finished_ || waypoints.empty() || !(seconds > 0.0f))
        return;
    const glm::vec3 start = body ? body->Position() : GetTransform().Position();
    glm::vec3 position = start;
    // At speed 5 and a step of 0.02 s the budget is 0.1; a waypoint 0.04 away is reached and 0.06
    // carries on towards the next, so corners cost no time.
    float budget = speed > 0.0f ? speed * seconds : 0.0f;
    const int count = static_cast<int>(waypoints.size());
    bool ended = false;

    // Each waypoint is passed at most once a step, so a loop whose points all coincide ends.
    for (int visited = 0; visited < count && !ended; ++visited) {
        if (index_ >= count)
            index_ = 0;
        // An empty reference uses no budget and raises no event, but the index still moves past
        // it.
        const SceneObject* waypoint = waypoints[index_].Get();
        if (waypoint) {
            const glm::vec3 target = waypoint->GetTransform().Position();
            const float distance = glm::distance(position, target);
            if (distance > budget) {
                position += (target - position) / distance * budget;
                break;
            }
            position = target;
            budget -= distance;
        }
        // The index moves on before the event, so a listener's call to Restart is not overwritten.
        const int reached = index_++;
        if (index_ >= count) {
            if (loop) {
                index_ = 0;
            } else {
                finished_ = true;
                ended = true;
            }
        }
        if (waypoint)
            onWaypointReached.Invoke(reached);
    }

    glm::quat rotation = body ? body->Rotation() : GetTransform().Rotation();
    // Height is left out, so a climbing object stays upright, and a purely vertical move keeps its
    // heading.
    glm::vec3 travel = position - start;
    travel.y = 0.0f;
    if (faceTravel && glm::length(travel) > 1e-6f)
        rotation = RotateTowards(rotation, LookRotation(travel), turnSpeed * seconds);

    if (!body) {
        GetTransform().SetPosition(position);
        GetTransform().SetRotation(rotation);
    } else if (body->IsKinematic()) {
        body->MovePosition(position);
        body->MoveRotation(rotation);
    } else if (ended) {
        // Placed on the last waypoint and left at rest there.
        body->MovePosition(position);
        body->MoveRotation(rotation);
        body->SetVelocity(glm::vec3(0.0f));
    } else {
        // The velocity that covers this step's travel in one step: 0.1 units in 0.02 s gives 5
        // units per second.
        body->SetVelocity((position - start) / seconds);
        body->MoveRotation(rotation);
    }
    if (ended)
        onFinished.Invoke();
}

}  // namespace platform
