/*
 * Polls both kinds of waypoint mover every frame and logs a line only when a car's index differs
 * from the one remembered under its name. The two loops feed one lambda, which holds the
 * comparison, the wording and the line count, so a car is treated alike whichever mover drives it.
 */
#include "content/traffic_watch.hpp"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/checkpoint/car_movement.hpp"
#include "game/checkpoint/smooth_waypoint_follower.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/scene_object.hpp"

namespace content {

namespace {

// -1 stands for "parked": a finished CarMovement has no waypoint ahead.
constexpr int kParked = -1;

// Falls back to the index when it is out of range or the waypoint object is gone, so that a line
// can still be written.
std::string NameOf(const std::vector<platform::Ref<platform::SceneObject>>& route, int index) {
    if (index >= 0 && index < static_cast<int>(route.size()))
        if (const platform::SceneObject* waypoint = route[index].Get())
            return waypoint->Name();
    return fmt::format("waypoint {}", index);
}

}  // namespace

void TrafficWatch::OnFrame() {
    auto note = [this](const platform::Behaviour& car, int now, const std::string& target) {
        const std::string& name = car.Object().Name();
        // A first sighting inserts the index and is logged too: indices 0, 0, 1 over three frames
        // give two lines.
        auto [it, first] = seen_.try_emplace(name, now);
        if (!first && it->second == now)
            return;
        it->second = now;
        const std::string where = platform::ToText(car.GetTransform().Position());
        LogInfo(now == kParked ? fmt::format("{} parks at {}", name, where)
                               : fmt::format("{} heads for {} from {}", name, target, where));
        ++lines_;
    };
    for (auto* follower : GetEngine().FindBehaviours<game::SmoothWaypointFollower>()) {
        const int index = follower->CurrentWaypointIndex();
        note(*follower, index, NameOf(follower->waypoints, index));
    }
    for (auto* mover : GetEngine().FindBehaviours<game::CarMovement>()) {
        const int index = mover->Finished() ? kParked : mover->CurrentWaypointIndex();
        note(*mover, index, NameOf(mover->waypoints, index));
    }
}

}  // namespace content
