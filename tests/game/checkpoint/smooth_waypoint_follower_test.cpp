// SmoothWaypointFollower: loops driven on the horizontal plane by physics, its arrival and
// overshoot rules, degenerate speeds, distances and times, and agreement with CarMovement on the
// same routes.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "tests/game/checkpoint/waypoint_fixture.hpp"

namespace waypoint_test {
namespace {

using game::CarMovement;
using game::SmoothWaypointFollower;
using platform::RigidBody;

constexpr float kStep = 0.02f;

struct RouteCase {
    std::string name;
    Points points;
};

void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

class FollowerTest : public WaypointFixture {
  protected:
    FollowerTest() { engine.SetFrameTime(kStep); }  // one physics step a frame

    static RigidBody& Body(const SmoothWaypointFollower& f) {
        return *f.Object().GetBehaviour<RigidBody>();
    }
};

class FollowerRoutes : public FollowerTest, public ::testing::WithParamInterface<RouteCase> {};

// Drives the loop step by step: it comes within reach of every waypoint in order, its index only
// steps forward and wraps, it stays on its height, and after the last waypoint it comes back to
// the first.
TEST_P(FollowerRoutes, DrivesTheLoopInOrderOnTheHorizontalPlane) {
    const Points& points = GetParam().points;
    SmoothWaypointFollower& truck = Follower({0, 0, 0}, MakeRoute(points));
    const int count = static_cast<int>(points.size());
    // Reached within minDistance, then carried on for the rest of that step.
    const float reach = truck.minDistance + truck.moveSpeed * kStep + 1e-4f;
    Points loop = points;
    loop.push_back(points.front());
    const float seconds =
        (Length({0, 0, 0}, points) + glm::length(points.front() - points.back())) / truck.moveSpeed;
    const int budget = static_cast<int>(seconds / kStep) + 10 * count + 20;

    std::size_t next = 0;
    int index = 0;
    int frames = 0;
    int lastReachedAt = -1;
    while (next < loop.size() && frames < budget) {
        Frames(1);
        ++frames;
        ExpectFinite(truck);
        EXPECT_EQ(At(truck).y, 0.0f);
        EXPECT_EQ(Body(truck).Velocity().y, 0.0f);
        const int now = truck.CurrentWaypointIndex();
        EXPECT_TRUE(now == index || now == (index + 1) % count) << index << " -> " << now;
        index = now;
        while (next < loop.size() && Horizontal(At(truck), loop[next]) <= reach) {
            ++next;
            if (next == points.size())
                lastReachedAt = frames;
        }
    }
    EXPECT_EQ(next, loop.size()) << "reached " << next << " of the loop's waypoints";
    ASSERT_GT(lastReachedAt, 0);
    const float toLast = HorizontalLength({0, 0, 0}, points) / truck.moveSpeed / kStep;
    EXPECT_NEAR(lastReachedAt, toLast, 3.0f * count + 2.0f);

    // It keeps driving near its route for good.
    Frames(100);
    ExpectFinite(truck);
    EXPECT_EQ(At(truck).y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, FollowerRoutes,
                         ::testing::Values(RouteCase{"Straight", {{0, 0, 10}}},
                                           RouteCase{"RightAngle", {{0, 0, 5}, {5, 0, 5}}},
                                           RouteCase{"UTurn", {{0, 0, 5}, {2, 0, 5}, {2, 0, 0}}},
                                           RouteCase{"SinglePoint", {{3, 0, 4}}},
                                           RouteCase{"DuplicatePoints",
                                                     {{0, 0, 3}, {0, 0, 3}, {3, 0, 3}}},
                                           // Heights are ignored: the vehicle stays on the ground.
                                           RouteCase{"HillAndDip", {{0, 4, 5}, {5, -3, 5}}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(FollowerTest, AnEmptyRouteDoesNothing) {
    SmoothWaypointFollower& truck = Follower({1, 0, 2}, {});
    Frames(20);
    EXPECT_EQ(At(truck), glm::vec3(1, 0, 2));
    EXPECT_EQ(Body(truck).Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(FollowerTest, AWaypointStraightAboveIsReachedAtOnce) {
    SmoothWaypointFollower& truck = Follower({0, 0, 0}, MakeRoute({{0, 6, 0}, {0, 0, 5}}));
    Frames(1);
    EXPECT_EQ(truck.CurrentWaypointIndex(), 1);
    EXPECT_EQ(Body(truck).Velocity(), glm::vec3(0.0f));  // the arrival step keeps the velocity
    Frames(1);
    EXPECT_NEAR(Body(truck).Velocity().z, 5.0f, 1e-5f);
    ExpectFinite(truck);
}

TEST_F(FollowerTest, TurnsTowardsItsWaypointAtItsRotationSpeed) {
    SmoothWaypointFollower& truck = Follower({0, 0, 0}, MakeRoute({{20, 0, 0}}));
    Frames(1);
    // One step of the slerp from facing +Z towards +X: a tenth of the quarter turn.
    const glm::vec3 forward = truck.GetTransform().Forward();
    EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), 9.0f, 1e-3f);
    Frames(100);
    EXPECT_NEAR(glm::dot(truck.GetTransform().Forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
    EXPECT_NEAR(Body(truck).Velocity().x, 5.0f, 1e-5f);
}

// A step longer than twice minDistance can jump over the whole reach of a waypoint every time; the
// follower says so once per configuration.
TEST_F(FollowerTest, WarnsWhenItsStepCanPassAWaypoint) {
    struct Case {
        const char* name;
        float speed;
        float minDistance;
        std::size_t warnings;
    };
    for (const Case c : {Case{"defaults", 5.0f, 0.1f, 0}, Case{"exactly twice", 10.0f, 0.1f, 0},
                         Case{"too fast", 20.0f, 0.1f, 1}, Case{"too small", 5.0f, 0.01f, 1}}) {
        SCOPED_TRACE(c.name);
        log->Clear();
        SmoothWaypointFollower& truck = Follower({0, 0, 0}, MakeRoute({{0, 0, 30}}), c.name);
        truck.moveSpeed = c.speed;
        truck.minDistance = c.minDistance;
        Frames(20);
        EXPECT_EQ(Warnings(), c.warnings);
        if (c.warnings) {
            EXPECT_TRUE(log->ContainsSubstring("longer than twice minDistance"));
        }
        truck.Object().Destroy();
        Frames(1);
    }

    // A change of speed is checked again.
    log->Clear();
    SmoothWaypointFollower& truck = Follower({0, 0, 0}, MakeRoute({{0, 0, 30}}), "Changed");
    Frames(5);
    EXPECT_EQ(Warnings(), 0u);
    truck.moveSpeed = 40.0f;
    Frames(5);
    EXPECT_EQ(Warnings(), 1u);
}

// With minDistance at zero (or below) a vehicle that stops a hair short of its waypoint gets no
// direction to drive in; that waypoint counts as reached.
TEST_F(FollowerTest, AWaypointAHairAwayCountsAsReachedWhateverMinDistanceSays) {
    for (float minDistance : {0.0f, -1.0f, std::nanf("")}) {
        SCOPED_TRACE(minDistance);
        SmoothWaypointFollower& truck =
            Follower({0, 0, 0}, MakeRoute({{0, 0, 1.000003f}, {0, 0, 3}}), "Truck");
        truck.minDistance = minDistance;
        Frames(30);
        EXPECT_EQ(truck.CurrentWaypointIndex(), 1);
        EXPECT_GT(At(truck).z, 1.2f);
        ExpectFinite(truck);
        truck.Object().Destroy();
        Frames(1);
    }
}

TEST_F(FollowerTest, SpeedsThatCannotDriveLeaveItStandingWithoutNaN) {
    struct Case {
        const char* name;
        float speed;
        std::size_t warnings;
    };
    for (const Case c :
         {Case{"zero", 0.0f, 0}, Case{"negative", -5.0f, 1}, Case{"nan", std::nanf(""), 1},
          Case{"infinite", std::numeric_limits<float>::infinity(), 2}}) {
        SCOPED_TRACE(c.name);
        log->Clear();
        SmoothWaypointFollower& truck = Follower({0, 0, 0}, MakeRoute({{0, 0, 5}}), c.name);
        truck.moveSpeed = c.speed;
        Frames(20);
        EXPECT_EQ(At(truck), glm::vec3(0, 0, 0));
        EXPECT_EQ(Body(truck).Velocity(), glm::vec3(0.0f));
        ExpectFinite(truck);
        // Once, not every step (an infinite speed also trips the overshoot warning).
        EXPECT_EQ(Warnings(), c.warnings);
        truck.Object().Destroy();
        Frames(1);
    }
}

TEST_F(FollowerTest, APausedClockRunsNoStepAndThenItDrivesOn) {
    SmoothWaypointFollower& truck = Follower({0, 0, 0}, MakeRoute({{0, 0, 2}}));
    engine.SetTimeScale(0.0);
    Frames(20);
    EXPECT_EQ(At(truck), glm::vec3(0, 0, 0));
    EXPECT_EQ(Body(truck).Velocity(), glm::vec3(0.0f));
    engine.SetTimeScale(1.0);
    Frames(10);
    EXPECT_NEAR(At(truck).z, 1.0f, 0.11f);
}

TEST_F(FollowerTest, WithoutARigidBodyItStandsAndSaysSoOnce) {
    auto& truck = Make("Bare", {0, 0, 0});
    auto& follower = truck.AddBehaviour<SmoothWaypointFollower>();
    follower.waypoints = MakeRoute({{0, 0, 5}});
    Frames(20);
    EXPECT_EQ(At(follower), glm::vec3(0, 0, 0));
    EXPECT_EQ(log->CountOf("SmoothWaypointFollower of 'Bare' has no rigid body of its own; the "
                           "vehicle stands"),
              1u);
}

TEST_F(FollowerTest, AWaypointDestroyedMeanwhileIsSkipped) {
    Route route = MakeRoute({{0, 0, 1}, {0, 0, 2}, {0, 0, 3}});
    SmoothWaypointFollower& truck = Follower({0, 0, 0}, route);
    route[1]->Destroy();
    int sawLast = 0;
    for (int i = 0; i < 60 && !sawLast; ++i) {
        Frames(1);
        if (truck.CurrentWaypointIndex() == 2)
            sawLast = i;
    }
    EXPECT_GT(sawLast, 0);
    EXPECT_LT(At(truck).z, 2.3f);  // skipped at once, not driven to
    EXPECT_EQ(log->CountOf("SmoothWaypointFollower of 'Truck': waypoint 1 is gone; skipping it "
                           "(and any other such, unwarned)"),
              1u);
}

// The per-frame mover and the per-physics-step follower, given the same route and speed, end it
// at about the same time and place.
class MotionAgreement : public WaypointFixture, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(MotionAgreement, PerFrameAndPerStepMotionEndTheRouteTogether) {
    const Points& points = GetParam().points;
    const glm::vec3 start{2, 0, -3};
    const Route route = MakeRoute(points);
    CarMovement& car = Car(start, route);
    SmoothWaypointFollower& truck = Follower(start, route);
    const float reach = truck.minDistance + truck.moveSpeed * kStep;
    const double seconds = Length(start, points) / car.moveSpeed;

    std::size_t next = 0;
    double carDone = -1.0;
    double truckDone = -1.0;
    float truckGapAtCarEnd = -1.0f;
    while ((carDone < 0.0 || truckDone < 0.0) && engine.GetTime().time < seconds + 2.0) {
        Frames(1);
        const double now = engine.GetTime().time;
        while (truckDone < 0.0 && Horizontal(At(truck), points[next]) <= reach)
            if (++next == points.size())
                truckDone = now;
        if (carDone < 0.0 && car.Finished()) {
            carDone = now;
            truckGapAtCarEnd = Horizontal(At(truck), points.back());
        }
    }
    ASSERT_GE(carDone, 0.0);
    ASSERT_GE(truckDone, 0.0) << "the follower reached " << next << " waypoints";
    EXPECT_NEAR(carDone, seconds, 0.05);
    EXPECT_NEAR(truckDone, carDone, 0.1);
    EXPECT_LE(truckGapAtCarEnd, 0.5f);
    EXPECT_EQ(At(car), points.back());
}

INSTANTIATE_TEST_SUITE_P(Table, MotionAgreement,
                         ::testing::Values(RouteCase{"Straight", {{2, 0, 12}}},
                                           RouteCase{"RightAngle", {{2, 0, 4}, {9, 0, 4}}},
                                           RouteCase{"UTurn", {{2, 0, 5}, {5, 0, 5}, {5, 0, -3}}},
                                           RouteCase{"Zigzag",
                                                     {{5, 0, 0}, {0, 0, 3}, {5, 0, 6}, {0, 0, 9}}}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace waypoint_test
