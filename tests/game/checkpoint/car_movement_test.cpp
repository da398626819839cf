// CarMovement: routes driven once, exact landing on every waypoint, speed and wheel spin, parents
// with offsets, long steps, degenerate speeds and times, and the registration rule.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <glm/gtc/constants.hpp>

#include "tests/game/checkpoint/waypoint_fixture.hpp"

namespace waypoint_test {
namespace {

using game::CarMovement;

struct RouteCase {
    std::string name;
    Points points;
};

void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<RouteCase> Routes() {
    return {
        {"Straight", {{0, 0, 10}}},
        {"RightAngle", {{0, 0, 5}, {5, 0, 5}}},
        {"UTurn", {{0, 0, 5}, {2, 0, 5}, {2, 0, 0}}},
        {"SinglePoint", {{3, 0, 4}}},
        {"DuplicatePoints", {{0, 0, 3}, {0, 0, 3}, {3, 0, 3}}},
        {"StartsOnItsFirstWaypoint", {{0, 0, 0}, {0, 0, 4}}},
        {"Climbs", {{0, 3, 4}, {0, 0, 8}}},
    };
}

class CarRoutes : public WaypointFixture, public ::testing::WithParamInterface<RouteCase> {};

// Drives the route frame by frame: the index only grows, every waypoint is landed on exactly and
// in order, the transforms stay finite, and the whole route takes its length over the speed.
TEST_P(CarRoutes, DrivesTheRouteOnceInOrderAndLandsOnEveryWaypoint) {
    const Points& points = GetParam().points;
    CarMovement& car = Car({0, 0, 0}, MakeRoute(points));
    const float seconds = Length({0, 0, 0}, points) / car.moveSpeed;
    const int budget = static_cast<int>(seconds * 60.0f) + 10;

    int frames = 0;
    int index = 0;
    while (!car.Finished() && frames < budget) {
        Frames(1);
        ++frames;
        ExpectFinite(car);
        const int now = car.CurrentWaypointIndex();
        ASSERT_GE(now, index);
        if (now > index && frames > 1) {
            // The vehicle stands exactly on the last waypoint it reached. (The first frame runs
            // two steps, the start's and the frame's, and may drive on from it.)
            EXPECT_EQ(At(car), points[now - 1]) << "at waypoint " << now - 1;
        }
        index = now;
    }
    ASSERT_TRUE(car.Finished()) << "after " << frames << " frames";
    EXPECT_EQ(car.CurrentWaypointIndex(), static_cast<int>(points.size()));
    // One step more than the frames in the first frame (its start runs a step too).
    EXPECT_NEAR(frames, seconds * 60.0f, 2.0f);

    Frames(30);
    EXPECT_EQ(At(car), points.back());
    ExpectFinite(car);
}

INSTANTIATE_TEST_SUITE_P(Table, CarRoutes, ::testing::ValuesIn(Routes()),
                         [](const auto& info) { return info.param.name; });

class CarMovementTest : public WaypointFixture {};

TEST_F(CarMovementTest, AnEmptyRouteDoesNothing) {
    CarMovement& car = Car({1, 2, 3}, {});
    Frames(10);
    EXPECT_EQ(At(car), glm::vec3(1, 2, 3));
    EXPECT_EQ(car.GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(car.Finished());
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(CarMovementTest, AdvancesAStepAndSpinsItsWheelsEachFrame) {
    CarMovement& car = Car({0, 0, 0}, MakeRoute({{0, 0, 10}}));
    Frames(1);  // the start's step and the first frame's
    const float z = At(car).z;
    const glm::quat wheel = car.wheelTransforms[0]->GetTransform().LocalRotation();
    Frames(1);
    EXPECT_NEAR(At(car).z - z, 5.0f / 60.0f, 1e-5f);
    const glm::quat turned = car.wheelTransforms[0]->GetTransform().LocalRotation();
    const glm::quat spin = glm::inverse(wheel) * turned;
    EXPECT_NEAR(glm::degrees(glm::angle(spin)), 500.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(std::abs(glm::axis(spin).x), 1.0f, 1e-4f);
    // Every wheel turns alike.
    for (const auto& w : car.wheelTransforms)
        EXPECT_NEAR(std::abs(glm::dot(w->GetTransform().LocalRotation(), turned)), 1.0f, 1e-6f);
}

TEST_F(CarMovementTest, HeadsForTheNextWaypointTheFrameAfterArriving) {
    // 5/60 a step: 0.2 is reached in the third step, which the second frame runs.
    CarMovement& car = Car({0, 0, 0}, MakeRoute({{0, 0, 0.2f}, {1, 0, 0.2f}}));
    Frames(1);
    ASSERT_EQ(car.CurrentWaypointIndex(), 0);
    Frames(1);
    ASSERT_EQ(car.CurrentWaypointIndex(), 1);
    EXPECT_EQ(At(car), glm::vec3(0, 0, 0.2f));
    Frames(1);
    EXPECT_NEAR(At(car).x, 5.0f / 60.0f, 1e-5f);
    EXPECT_EQ(At(car).z, 0.2f);
}

TEST_F(CarMovementTest, TurnsTowardsTheWaypointAhead) {
    CarMovement& car = Car({0, 0, 0}, MakeRoute({{10, 0, 0}}));
    Frames(120);
    // Facing +X after two seconds of turning at five per second.
    EXPECT_NEAR(glm::dot(car.GetTransform().Forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-3f);
}

// Reading local positions and writing world ones would never land a vehicle whose parent is
// offset; in world coordinates it lands on the waypoints wherever the two sit.
TEST_F(CarMovementTest, LandsOnWaypointsUnderOffsetParents) {
    struct Case {
        const char* name;
        bool carParented;
        bool routeParented;
    };
    for (const Case c :
         {Case{"car", true, false}, Case{"route", false, true}, Case{"both", true, true}}) {
        SCOPED_TRACE(c.name);
        auto& carParent = Make(std::string("CarParent-") + c.name, {10, 0, -4});
        carParent.GetTransform().SetLocalRotation(platform::FromEulerDegrees({0, 90, 0}));
        auto& routeParent = Make(std::string("RouteParent-") + c.name, {-3, 1, 7});
        routeParent.GetTransform().SetLocalScale(glm::vec3(2.0f));
        Route route = MakeRoute({{0, 0, 2}, {2, 0, 2}}, c.routeParented ? &routeParent : nullptr);
        const glm::vec3 last = route.back()->GetTransform().Position();
        CarMovement& car = Car({1, 0, 1}, route, c.carParented ? &carParent : nullptr,
                               std::string("Car-") + c.name);
        car.moveSpeed = 20.0f;
        Frames(200);
        EXPECT_TRUE(car.Finished());
        EXPECT_NEAR(glm::length(At(car) - last), 0.0f, 1e-4f);
        ExpectFinite(car);
    }
}

// However long the frame's step, the vehicle stops on each waypoint instead of passing it.
TEST_F(CarMovementTest, AStepLongerThanTheLegLandsOnTheWaypoint) {
    CarMovement& car = Car({0, 0, 0}, MakeRoute({{0, 0, 1}, {1, 0, 1}, {1, 0, 0}}));
    car.moveSpeed = 1000.0f;  // about 16.7 units a frame
    Frames(1);
    EXPECT_EQ(car.CurrentWaypointIndex(), 2);  // the start's step and the frame's
    EXPECT_EQ(At(car), glm::vec3(1, 0, 1));
    Frames(1);
    EXPECT_TRUE(car.Finished());
    EXPECT_EQ(At(car), glm::vec3(1, 0, 0));
}

TEST_F(CarMovementTest, SpeedsThatCannotDriveLeaveItStandingWithoutNaN) {
    struct Case {
        const char* name;
        float speed;
        std::size_t warnings;
    };
    for (const Case c :
         {Case{"zero", 0.0f, 0}, Case{"negative", -5.0f, 1}, Case{"nan", std::nanf(""), 1},
          Case{"infinite", std::numeric_limits<float>::infinity(), 1}}) {
        SCOPED_TRACE(c.name);
        log->Clear();
        CarMovement& car = Car({0, 0, 0}, MakeRoute({{0, 0, 5}, {5, 0, 5}}), nullptr, c.name);
        car.moveSpeed = c.speed;
        Frames(30);
        EXPECT_EQ(At(car), glm::vec3(0, 0, 0));
        EXPECT_EQ(car.CurrentWaypointIndex(), 0);
        ExpectFinite(car);
        EXPECT_EQ(Warnings(), c.warnings);  // once, not every frame
        car.Object().Destroy();
        Frames(1);
    }
}

TEST_F(CarMovementTest, APausedClockMovesNothingAndThenItDrivesOn) {
    CarMovement& car = Car({0, 0, 0}, MakeRoute({{0, 0, 0}, {0, 0, 0}, {0, 0, 2}}));
    engine.SetTimeScale(0.0f);
    Frames(30);
    // Waypoints it already stands on are passed even so; nothing moves.
    EXPECT_EQ(car.CurrentWaypointIndex(), 2);
    EXPECT_EQ(At(car), glm::vec3(0, 0, 0));
    EXPECT_EQ(car.GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
    ExpectFinite(car);
    engine.SetTimeScale(1.0f);
    Run(1.0);
    EXPECT_TRUE(car.Finished());
    EXPECT_EQ(At(car), glm::vec3(0, 0, 2));
}

TEST_F(CarMovementTest, AWaypointStraightAboveIsReachedWithFiniteRotation) {
    CarMovement& car = Car({0, 0, 0}, MakeRoute({{0, 4, 0}}));
    Run(1.0);
    EXPECT_TRUE(car.Finished());
    EXPECT_EQ(At(car), glm::vec3(0, 4, 0));
    ExpectFinite(car);
    EXPECT_NEAR(glm::length(car.GetTransform().Rotation()), 1.0f, 1e-5f);
}

TEST_F(CarMovementTest, AWaypointDestroyedOnTheWayIsSkipped) {
    Route route = MakeRoute({{0, 0, 1}, {0, 0, 2}, {0, 0, 3}});
    CarMovement& car = Car({0, 0, 0}, route);
    route[1]->Destroy();
    Run(1.0);
    EXPECT_TRUE(car.Finished());
    EXPECT_EQ(At(car), glm::vec3(0, 0, 3));
    EXPECT_TRUE(log->ContainsSubstring("waypoint 1 is gone"));
}

// The first mover registers. One started while it exists removes that mover (not its vehicle)
// and does not register; the registered mover's destruction then leaves the place free for the
// next one. Every mover's vehicle is kept across scene loads.
TEST_F(CarMovementTest, ALaterMoverRemovesTheRegisteredOneAndDoesNotRegister) {
    engine.RegisterScene("Other", [](platform::Engine&) {});
    CarMovement& first = Car({0, 0, 0}, MakeRoute({{0, 0, 50}}), nullptr, "First");
    Frames(1);
    ASSERT_EQ(CarMovement::instance.Get(), &first);

    CarMovement& second = Car({5, 0, 0}, MakeRoute({{5, 0, 50}}), nullptr, "Second");
    Frames(1);
    EXPECT_FALSE(CarMovement::instance);  // the first mover is gone; the second never registered
    platform::SceneObject* firstCar = engine.FindByName("First");
    ASSERT_NE(firstCar, nullptr);
    EXPECT_EQ(firstCar->GetBehaviour<CarMovement>(), nullptr);
    const glm::vec3 stopped = firstCar->GetTransform().Position();
    Frames(10);
    EXPECT_EQ(firstCar->GetTransform().Position(), stopped);
    EXPECT_GT(At(second).z, 0.5f);

    CarMovement& third = Car({9, 0, 0}, MakeRoute({{9, 0, 50}}), nullptr, "Third");
    Frames(1);
    EXPECT_EQ(CarMovement::instance.Get(), &third);
    EXPECT_NE(engine.FindByName("Second")->GetBehaviour<CarMovement>(), nullptr);

    ASSERT_TRUE(engine.LoadSceneNow("Other"));
    for (const char* name : {"First", "Second", "Third"})
        EXPECT_NE(engine.FindByName(name), nullptr) << name;
}

TEST_F(CarMovementTest, MoversStartedTogetherRemoveOnlyTheFirst) {
    std::vector<CarMovement*> cars;
    {
        auto batch = engine.BeginBatch();
        for (int i = 0; i < 3; ++i)
            cars.push_back(&Car({i * 3.0f, 0, 0}, MakeRoute({{i * 3.0f, 0, 50}}), nullptr,
                                "Car" + std::to_string(i)));
    }
    Frames(1);
    EXPECT_EQ(engine.FindByName("Car0")->GetBehaviour<CarMovement>(), nullptr);
    EXPECT_FALSE(CarMovement::instance);
    Frames(10);
    for (int i : {1, 2})
        EXPECT_GT(At(*cars[i]).z, 0.5f) << i;
}

}  // namespace
}  // namespace waypoint_test
