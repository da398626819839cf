#include "game/checkpoint/car_movement.hpp"

#include <cmath>

#include <fmt/format.h>
#include <glm/gtx/norm.hpp>

#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

namespace {

// Closer than this, the waypoint gives no direction to turn to.
constexpr float kNoDirection = 0.00001f;
// Squared distance within which the vehicle counts as on its waypoint.
constexpr float kArrivedSquared = 1e-10f;
constexpr float kTurnRate = 5.0f;
constexpr float kWheelDegreesPerUnit = 100.0f;

}  // namespace

CarMovement::CarMovement() {
    RegisterField("waypoints", &CarMovement::waypoints);
    RegisterField("moveSpeed", &CarMovement::moveSpeed);
    RegisterField("wheelTransforms", &CarMovement::wheelTransforms);
}

void CarMovement::OnStart() {
    if (CarMovement* earlier = instance.Get())
        GetEngine().Destroy(*earlier);
    else
        instance = this;
    GetEngine().KeepAcrossScenes(Object());
    MoveToNextWaypoint();
}

void CarMovement::OnFrame() {
    MoveToNextWaypoint();
}

float CarMovement::StepLength(float deltaTime) {
    const float step = moveSpeed * deltaTime;
    if (std::isfinite(moveSpeed) && moveSpeed >= 0.0f && std::isfinite(step)) {
        warnedSpeed_ = false;
        return step;
    }
    if (!warnedSpeed_) {
        warnedSpeed_ = true;
        LogWarning(fmt::format("CarMovement of '{}': moveSpeed {} cannot drive; the vehicle stands",
                               Object().Path(), moveSpeed));
    }
    return 0.0f;
}

void CarMovement::MoveToNextWaypoint() {
    if (currentWaypointIndex >= static_cast<int>(waypoints.size()))
        return;
    platform::SceneObject* waypoint = waypoints[currentWaypointIndex].Get();
    const glm::vec3 target = waypoint ? waypoint->GetTransform().Position() : glm::vec3(0.0f);
    if (!waypoint || !platform::IsFinite(target)) {
        LogWarning(fmt::format("CarMovement of '{}': waypoint {} is {}; skipping it",
                               Object().Path(), currentWaypointIndex,
                               waypoint ? "not at a finite position" : "gone"));
        ++currentWaypointIndex;
        return;
    }

    // World coordinates throughout, so that a vehicle or route under an offset parent still
    // lands on its waypoints.
    platform::Transform& transform = GetTransform();
    const float deltaTime = static_cast<float>(GetEngine().GetTime().deltaTime);
    const glm::vec3 position = transform.Position();
    const glm::vec3 toTarget = target - position;
    const float distance = glm::length(toTarget);
    const glm::vec3 direction = distance > kNoDirection ? toTarget / distance : glm::vec3(0.0f);

    transform.SetRotation(platform::Slerp(transform.Rotation(), platform::LookRotation(direction),
                                          deltaTime * kTurnRate));

    // MoveTowards never goes past the waypoint, however long the step. A step that ends within
    // the arrival tolerance is snapped onto the waypoint, so that the vehicle stands exactly there
    // and the next leg starts from it.
    const float step = StepLength(deltaTime);
    glm::vec3 moved = platform::MoveTowards(position, target, step);
    const bool arrived = glm::length2(moved - target) < kArrivedSquared;
    if (arrived)
        moved = target;
    transform.SetPosition(moved);

    const glm::quat spin =
        glm::angleAxis(glm::radians(step * kWheelDegreesPerUnit), platform::kRight);
    for (const auto& wheel : wheelTransforms) {
        if (platform::SceneObject* w = wheel.Get()) {
            platform::Transform& t = w->GetTransform();
            t.SetLocalRotation(glm::normalize(t.LocalRotation() * spin));
        }
    }

    // Tested on the position written rather than read back: under a parent the round trip through
    // its matrix can miss the waypoint by more than the tolerance.
    if (arrived)
        ++currentWaypointIndex;
}

}  // namespace game
