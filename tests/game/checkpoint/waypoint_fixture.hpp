/*
 * Sets up drives through a list of points and measures them. MakeRoute turns points into waypoint
 * objects, and Car or Follower takes that list and returns the mover, so a test can still change
 * its fields before it runs frames. The position from At can then be held against the points, the
 * distance driven against Length or HorizontalLength, and ExpectFinite called between steps.
 */
#pragma once
// A world with physics for the waypoint movers: routes of waypoint objects, a CarMovement vehicle
// with four wheels, a SmoothWaypointFollower vehicle on a dynamic body without gravity, and the
// checks every step of a drive must pass.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "game/checkpoint/car_movement.hpp"
#include "game/checkpoint/smooth_waypoint_follower.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "tests/support/engine_fixture.hpp"

namespace waypoint_test {

using Points = std::vector<glm::vec3>;
using Route = std::vector<platform::Ref<platform::SceneObject>>;

// Drops the y difference, so from (0, 0, 0) to (3, 10, 4) this gives 5.
inline float Horizontal(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = b - a;
    return glm::length(glm::vec2(d.x, d.z));
}

// Sums the legs in order, with start, a copy, moving along as the previous point. From the origin
// through (3, 0, 4) and (3, 2, 4) it gives 5 + 2 = 7, where HorizontalLength gives 5. No points
// give 0.
inline float Length(glm::vec3 start, const Points& points) {
    float length = 0.0f;
    for (glm::vec3 p : points) {
        length += glm::length(p - start);
        start = p;
    }
    return length;
}

// What a follower drives: heights do not count.
inline float HorizontalLength(glm::vec3 start, const Points& points) {
    float length = 0.0f;
    for (glm::vec3 p : points) {
        length += Horizontal(start, p);
        start = p;
    }
    return length;
}

class WaypointFixture : public testing_support::EngineFixture {
  protected:
    WaypointFixture() : world(engine.AddSystem<platform::PhysicsWorld>(engine)) {}

    platform::SceneObject& Make(const std::string& name, glm::vec3 position,
                                platform::SceneObject* parent = nullptr) {
        auto& o = engine.CreateObject(name, parent);
        o.GetTransform().SetLocalPosition(position);
        return o;
    }

    // Waypoint objects at `points`, local to `parent` when given.
    Route MakeRoute(const Points& points, platform::SceneObject* parent = nullptr) {
        Route route;
        // Names count from 0 in the order of the points, and a second route in the same scene
        // repeats them.
        for (std::size_t i = 0; i < points.size(); ++i)
            route.emplace_back(Make("Waypoint" + std::to_string(i), points[i], parent));
        return route;
    }

    // The start is local to the parent, while the route keeps the parent it was made with. The
    // wheels are children placed at the car's own origin.
    game::CarMovement& Car(glm::vec3 start, Route route, platform::SceneObject* parent = nullptr,
                           const std::string& name = "Car") {
        auto& car = Make(name, start, parent);
        auto& mover = car.AddBehaviour<game::CarMovement>();
        mover.waypoints = std::move(route);
        for (int i = 0; i < 4; ++i)
            mover.wheelTransforms.emplace_back(Make("Wheel" + std::to_string(i), {}, &car));
        return mover;
    }

    game::SmoothWaypointFollower& Follower(glm::vec3 start, Route route,
                                           const std::string& name = "Truck") {
        auto& truck = Make(name, start);
        auto& body = truck.AddBehaviour<platform::RigidBody>();
        // The fixture adds no ground, so under gravity the dynamic body would fall away from the
        // route.
        body.SetUseGravity(false);
        auto& follower = truck.AddBehaviour<game::SmoothWaypointFollower>();
        follower.waypoints = std::move(route);
        return follower;
    }

    static glm::vec3 At(const platform::Behaviour& b) { return b.GetTransform().Position(); }

    // Every transform the mover writes is a number.
    static void ExpectFinite(const game::CarMovement& car) {
        EXPECT_TRUE(platform::IsFinite(car.GetTransform().Position()));
        EXPECT_TRUE(platform::IsFinite(car.GetTransform().Rotation()));
        for (const auto& wheel : car.wheelTransforms)
            EXPECT_TRUE(platform::IsFinite(wheel->GetTransform().LocalRotation()));
    }
    static void ExpectFinite(const game::SmoothWaypointFollower& follower) {
        // The object must carry a RigidBody, as Follower gives it, because the velocity is read
        // through this pointer.
        const auto* body = follower.Object().GetBehaviour<platform::RigidBody>();
        EXPECT_TRUE(platform::IsFinite(follower.GetTransform().Position()));
        EXPECT_TRUE(platform::IsFinite(follower.GetTransform().Rotation()));
        EXPECT_TRUE(platform::IsFinite(body->Velocity()));
    }

    std::size_t Warnings() const { return log->Texts(platform::LogLevel::Warning).size(); }

    platform::PhysicsWorld& world;
};

}  // namespace waypoint_test
