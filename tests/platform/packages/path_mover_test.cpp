// The path mover: its route in order, once or in a loop, started by enabling it, on a plain
// transform, a kinematic body and a dynamic one.

#include "platform/packages/path_mover.hpp"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "platform/engine/math.hpp"
#include "platform/engine/scene_object.hpp"
#include "tests/platform/packages/packages_fixture.hpp"

namespace packages_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives a path mover over one fixed route and checks where the object is and which events came,
// in order. Route builds the mover and its waypoints on an object the test supplies, with or
// without a physics body, and its listeners write to the same list as the volume recorders. Each
// leg is 2 units at 2 units a second, so an object starting at the origin takes one second a leg
// and three for the route.
class PathMoverTest : public PackagesFixture {
  protected:
    // A mover on `object` along (0,0,2), (2,0,2), (2,0,0) at 2 units a second; its events go to
    // `events`.
    platform::PathMover& Route(platform::SceneObject& object, bool enabled = true) {
        // The batch stays open until the method returns, so the waypoints, the enabled state and
        // the listeners are all set within it.
        auto batch = engine.BeginBatch();
        auto& mover = object.AddBehaviour<platform::PathMover>();
        mover.speed = 2.0f;
        // The order here is the order of travel, and a waypoint's index is the number its
        // "reached" event carries.
        for (glm::vec3 p : {glm::vec3(0, 0, 2), glm::vec3(2, 0, 2), glm::vec3(2, 0, 0)})
            mover.waypoints.push_back(Make(fmt::format("Waypoint{}", mover.waypoints.size()), p));
        mover.SetEnabled(enabled);
        connections.push_back(mover.onWaypointReached.AddListener(
            [this](int i) { events.push_back(fmt::format("reached {}", i)); }));
        connections.push_back(
            mover.onFinished.AddListener([this] { events.push_back("finished"); }));
        return mover;
    }
    glm::vec3 At(const platform::SceneObject& o) const { return o.GetTransform().Position(); }

    // Keeps the listeners' connections beyond the end of Route. As a member of the derived class
    // it is destroyed before the events list that the listeners write to.
    std::vector<platform::Connection> connections;
};

TEST_F(PathMoverTest, FollowsItsWaypointsInOrderAndStopsAtTheEnd) {
    auto& cart = Make("Cart", {0, 0, 0});
    auto& mover = Route(cart);

    Run(1.01);  // 2 units and a little: just past the first waypoint
    EXPECT_THAT(events, ElementsAre("reached 0"));
    EXPECT_LT(glm::distance(At(cart), glm::vec3(0, 0, 2)), 0.03f);
    // 2.51 s in all is 5.02 units: two whole legs and 1.02 of the third, which puts the cart at z
    // 0.98.
    Run(1.5);  // half way from the second to the third
    EXPECT_THAT(events, ElementsAre("reached 0", "reached 1"));
    EXPECT_LT(glm::distance(At(cart), glm::vec3(2, 0, 1)), 0.03f);
    Run(0.5);
    EXPECT_THAT(events, ElementsAre("reached 0", "reached 1", "reached 2", "finished"));
    EXPECT_TRUE(mover.IsFinished());
    EXPECT_FALSE(mover.IsMoving());

    // A finished mover must neither drift nor report again, hence the exact position and the
    // unchanged count.
    Run(2.0);
    EXPECT_EQ(At(cart), glm::vec3(2, 0, 0));
    EXPECT_EQ(events.size(), 4u);
    // It turned to face its last leg, towards -Z.
    EXPECT_GT(glm::dot(cart.GetTransform().Forward(), glm::vec3(0, 0, -1)), 0.999f);
}

TEST_F(PathMoverTest, MovesAKinematicBodyThroughPhysicsSoVolumesSeeIt) {
    // The gate spans x 0.75 to 1.25 and the van reaches 0.25 to each side, so they overlap only
    // while the van's x is between 0.5 and 1.5. That lies on the second leg, which is why enter
    // and exit come between "reached 0" and "reached 1".
    Volume("Gate", {1, 0, 2}, {0.5f, 2, 2});
    auto& van = Make("Van", {0, 0, 0});
    {
        auto batch = engine.BeginBatch();
        van.AddBehaviour<platform::RigidBody>().SetKinematic(true);
        van.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(0.5f)});
    }
    auto& mover = Route(van);
    Run(4.0);

    EXPECT_TRUE(mover.IsFinished());
    EXPECT_LT(glm::distance(At(van), glm::vec3(2, 0, 0)), 1e-4f);
    EXPECT_THAT(events, ElementsAre("reached 0", "Gate enter Van", "Gate exit Van", "reached 1",
                                    "reached 2", "finished"));
    EXPECT_TRUE(van.GetBehaviour<platform::RigidBody>()->IsKinematic());
}

TEST_F(PathMoverTest, MovesADynamicBodyAndLeavesItAtRestAtTheEnd) {
    auto& car = Make("Car", {0, 0, 0});
    {
        auto batch = engine.BeginBatch();
        // There is no floor in this scene, so gravity is off to keep the car at the height of its
        // waypoints.
        car.AddBehaviour<platform::RigidBody>().SetUseGravity(false);
        car.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(0.5f)});
    }
    Route(car);
    Run(4.0);
    EXPECT_LT(glm::distance(At(car), glm::vec3(2, 0, 0)), 1e-3f);
    // The route takes about 3 of the 4 seconds; any velocity left over would carry the car past
    // its last waypoint in the rest.
    EXPECT_EQ(car.GetBehaviour<platform::RigidBody>()->Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(events.back(), "finished");
}

TEST_F(PathMoverTest, EnablingItSetsItOffResumesItAndStartsAFinishedRouteAgain) {
    auto& cart = Make("Cart", {0, 0, 0});
    auto& mover = Route(cart, false);
    Run(1.0);
    EXPECT_EQ(At(cart), glm::vec3(0, 0, 0));  // placed disabled: stands

    mover.SetEnabled(true);
    // 3 units: the first leg and half of the second, so the pause falls between two waypoints.
    Run(1.5);
    mover.SetEnabled(false);
    const glm::vec3 paused = At(cart);
    Run(1.0);
    EXPECT_EQ(At(cart), paused);

    mover.SetEnabled(true);  // resumes towards the same waypoint
    // 3 units are left, 1.5 s of travel. Each "reached" appears once below, which shows that
    // resuming did not start the route over.
    Run(2.0);
    EXPECT_TRUE(mover.IsFinished());
    EXPECT_THAT(events, ElementsAre("reached 0", "reached 1", "reached 2", "finished"));

    events.clear();
    mover.SetEnabled(false);
    mover.SetEnabled(true);  // the route again, from the first waypoint
    // The cart now starts from the last waypoint, 2.83 units or 1.41 s from the first, so after
    // one second it is still on its way there.
    Run(1.0);
    EXPECT_FALSE(mover.IsFinished());
    EXPECT_EQ(mover.CurrentWaypoint(), 0);
}

TEST_F(PathMoverTest, ALoopGoesOnFromTheLastWaypointToTheFirst) {
    auto& cart = Make("Cart", {0, 0, 0});
    auto& mover = Route(cart);
    mover.loop = true;
    // The route is 6 units, and 2.83 more back to the first waypoint: 4.41 s at 2 a second.
    Run(4.2);
    EXPECT_THAT(events, ElementsAre("reached 0", "reached 1", "reached 2"));
    EXPECT_EQ(mover.CurrentWaypoint(), 0);
    // 4.8 s is 9.6 units: past the first waypoint at 8.83 but short of the second at 10.83. A loop
    // raises no "finished" between rounds.
    Run(0.6);
    EXPECT_THAT(events, ElementsAre("reached 0", "reached 1", "reached 2", "reached 0"));
    EXPECT_FALSE(mover.IsFinished());
}

TEST_F(PathMoverTest, PassesOverADestroyedWaypointAndStandsWithNoRoute) {
    auto& cart = Make("Cart", {0, 0, 0});
    auto& mover = Route(cart);
    // With the middle waypoint gone, the cart goes straight from the first to the last, 2.83
    // units, and is done after about 2.41 s. The last one still reports index 2, as the destroyed
    // entry keeps its place in the list.
    mover.waypoints[1]->Destroy();
    Run(3.0);
    EXPECT_THAT(events, ElementsAre("reached 0", "reached 2", "finished"));

    auto& idle = Make("Idle", {5, 0, 5});
    auto& empty = idle.AddBehaviour<platform::PathMover>();
    Run(1.0);
    EXPECT_FALSE(empty.IsMoving());
    EXPECT_EQ(At(idle), glm::vec3(5, 0, 5));
}

TEST_F(PathMoverTest, StandsStillWhileTimeIsStopped) {
    auto& cart = Make("Cart", {0, 0, 0});
    Route(cart);
    // Run still advances the engine, but the mover goes by scaled time and so covers no distance.
    engine.SetTimeScale(0.0);
    Run(2.0);
    EXPECT_EQ(At(cart), glm::vec3(0, 0, 0));
    EXPECT_THAT(events, IsEmpty());
}

}  // namespace
}  // namespace packages_test
