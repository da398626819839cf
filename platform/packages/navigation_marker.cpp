/*
 * Measures how far an origin is from a target and raises onReached once for each arrival. The
 * distance, its label and the direction all start from OriginPosition, so they agree on the point
 * measured from. Each frame compares the distance with arriveDistance, and reached_ remembers the
 * result so that staying in range stays silent.
 */
#include "platform/packages/navigation_marker.hpp"

#include <cmath>

#include <fmt/format.h>

#include "platform/engine/scene_object.hpp"
#include "platform/packages/first_person_player.hpp"

namespace platform {

NavigationMarker::NavigationMarker() {
    RegisterOperation("Show", &NavigationMarker::Show);
    RegisterOperation("Hide", &NavigationMarker::Hide);
    RegisterOperation("ClearTarget", &NavigationMarker::ClearTarget);
}

void NavigationMarker::SetTarget(SceneObject& newTarget) {
    target = newTarget;
    // Forgets the old arrival, so a new target that is already in range raises onReached on the
    // next checked frame.
    reached_ = false;
}

void NavigationMarker::ClearTarget() {
    target.Reset();
    reached_ = false;
}

glm::vec3 NavigationMarker::OriginPosition() const {
    if (const SceneObject* o = origin.Get())
        return o->GetTransform().Position();
    if (const auto* player = FirstPersonPlayer::FindThroughMainCamera(GetEngine()))
        return player->GetTransform().Position();
    return GetTransform().Position();
}

std::optional<float> NavigationMarker::Distance() const {
    const SceneObject* t = target.Get();
    if (!t)
        return std::nullopt;
    return glm::distance(OriginPosition(), t->GetTransform().Position());
}

std::optional<glm::vec3> NavigationMarker::Direction() const {
    const SceneObject* t = target.Get();
    if (!t)
        return std::nullopt;
    glm::vec3 d = t->GetTransform().Position() - OriginPosition();
    d.y = 0.0f;
    // Written as a negation so that a NaN length is refused too, before normalize divides by it.
    if (!(glm::length(d) > 1e-6f))
        return std::nullopt;
    return glm::normalize(d);
}

std::string NavigationMarker::DistanceText() const {
    const auto d = Distance();
    return d ? fmt::format("{} m", std::lround(*d)) : std::string();
}

void NavigationMarker::OnFrame() {
    const auto d = Distance();
    const bool within = d && *d <= arriveDistance;
    if (within && !reached_) {
        // Set before the event, so that a listener calling SetTarget or ClearTarget has its reset
        // kept.
        reached_ = true;
        onReached.Invoke();
    } else if (!within) {
        reached_ = false;
    }
}

}  // namespace platform
