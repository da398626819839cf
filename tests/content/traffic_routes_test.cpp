// The traffic beyond the checkpoint queue: in "TrafficDemo" every looping car keeps driving its
// loop on the road without meeting another, and the parking car parks in the lay-by; built under
// a moved parent, the whole traffic follows it.

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "content/embedded_documents.hpp"
#include "content/scenes.hpp"
#include "content/traffic_routes.hpp"
#include "content/traffic_watch.hpp"
#include "game/checkpoint/car_movement.hpp"
#include "game/checkpoint/smooth_waypoint_follower.hpp"
#include "platform/engine/math.hpp"
#include "platform/physics/physics_world.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using game::CarMovement;
using game::SmoothWaypointFollower;

// Adds physics to the bare engine before a test loads a scene or builds traffic in it.
class TrafficTest : public testing_support::EngineFixture {
  protected:
    TrafficTest() { engine.AddSystem<platform::PhysicsWorld>(engine); }

    // Finds the looping cars by the behaviour that drives them. The parking car is moved by a
    // CarMovement and so is not among them. The pointers belong to the engine.
    std::vector<SmoothWaypointFollower*> Loopers() const {
        return engine.FindBehaviours<SmoothWaypointFollower>();
    }
};

TEST_F(TrafficTest, TheDemoTrafficDrivesItsLoopsAndTheParkingCarParks) {
    content::RegisterScenes(engine);
    ASSERT_TRUE(engine.LoadSceneNow("TrafficDemo"));
    const auto loopers = Loopers();
    // Stops the test on a wrong number of cars, since the checks below say little about a scene
    // with too few of them.
    ASSERT_EQ(loopers.size(), 6u);
    std::vector<glm::vec3> start;
    std::vector<int> waypointsPassed(loopers.size(), 0);
    std::vector<int> index;
    for (auto* car : loopers) {
        start.push_back(car->GetTransform().Position());
        index.push_back(car->CurrentWaypointIndex());
    }

    // Starts above any real distance and shrinks to the smallest gap between two cars in any
    // frame.
    float closest = 1e9f;
    for (int frame = 0; frame < 600; ++frame) {  // ten seconds
        Frames(1);
        for (std::size_t i = 0; i < loopers.size(); ++i) {
            const glm::vec3 p = loopers[i]->GetTransform().Position();
            // Has to stop the test here: a distance that is not a number never compares as
            // smaller, so std::min would keep the old value and the gap check at the end would
            // pass.
            ASSERT_TRUE(platform::IsFinite(p));
            EXPECT_EQ(p.y, 0.0f);
            // Counts changes of the index and not its value, so the wrap from the last waypoint
            // back to the first counts as well.
            if (loopers[i]->CurrentWaypointIndex() != index[i]) {
                index[i] = loopers[i]->CurrentWaypointIndex();
                ++waypointsPassed[i];
            }
            // Starting at i + 1 takes each pair once, 15 pairs for six cars, with both positions
            // read after the same frame.
            for (std::size_t j = i + 1; j < loopers.size(); ++j)
                closest = std::min(closest, glm::length(p - loopers[j]->GetTransform().Position()));
        }
    }
    for (std::size_t i = 0; i < loopers.size(); ++i) {
        SCOPED_TRACE(loopers[i]->Object().Name());
        EXPECT_GE(waypointsPassed[i], 1);
        // At eight or nine units a second, ten seconds take it well down its loop.
        EXPECT_GT(glm::length(loopers[i]->GetTransform().Position() - start[i]), 20.0f);
    }
    // Checked once after the run, on the closest approach of all 600 frames, so a brief near miss
    // in the middle fails too.
    EXPECT_GT(closest, 10.0f);

    auto* parking = engine.FindBehaviour<CarMovement>();
    ASSERT_NE(parking, nullptr);
    EXPECT_TRUE(parking->Finished());
    EXPECT_EQ(parking->GetTransform().Position(), glm::vec3(-12, 0, 18));
    EXPECT_TRUE(log->Contains("ParkingCar parks at (-12.00, 0.00, 18.00)"));
    EXPECT_EQ(log->Texts(platform::LogLevel::Warning), std::vector<std::string>{});
    EXPECT_EQ(log->Texts(platform::LogLevel::Error), std::vector<std::string>{});
}

// The routes are given in the parent's frame, so a parent that is both shifted and turned shows up
// any point taken as a world position.
TEST_F(TrafficTest, TrafficBuiltUnderAMovedParentDrivesInItsFrame) {
    auto& checkpoint = engine.CreateObject("Checkpoint");
    checkpoint.GetTransform().SetLocalPosition({100, 2, -50});
    checkpoint.GetTransform().SetLocalRotation(platform::FromEulerDegrees({0, 90, 0}));
    content::TrafficRoutesDef def;
    def.parent = &checkpoint;
    def.arrivingCars = 1;
    def.leavingCars = 1;
    const auto shipped = content::EmbeddedDocument("traffic_routes.json");
    ASSERT_TRUE(shipped);
    auto& traffic = content::BuildTrafficRoutes(engine, content::ParseTrafficRoutes(*shipped), def);
    EXPECT_EQ(traffic.Parent(), &checkpoint);
    Frames(600);

    auto* parking = engine.FindBehaviour<CarMovement>();
    ASSERT_NE(parking, nullptr);
    EXPECT_TRUE(parking->Finished());
    // The lay-by of the shipped document carried through the parent's transform. The turn is about
    // the vertical axis, so its height is simply 0 + 2 = 2.
    const glm::vec3 layBy = checkpoint.GetTransform().TransformPoint({-12, 0, 18});
    // A small tolerance replaces the exact comparison of the demo test because the rotation brings
    // in rounding.
    EXPECT_NEAR(glm::length(parking->GetTransform().Position() - layBy), 0.0f, 1e-4f);
    for (auto* car : Loopers()) {
        SCOPED_TRACE(car->Object().Name());
        // On the road's level, on the leg of its loop that ends at the waypoint it heads for.
        const glm::vec3 p = car->GetTransform().Position();
        EXPECT_NEAR(p.y, 2.0f, 1e-4f);
        const int n = static_cast<int>(car->waypoints.size());
        const int i = car->CurrentWaypointIndex();
        const glm::vec3 to = car->waypoints[i]->GetTransform().Position();
        // Adding n before the remainder keeps the index from going negative: with five waypoints,
        // heading for 0 gives 4 and heading for 3 gives 2.
        const glm::vec3 from = car->waypoints[(i + n - 1) % n]->GetTransform().Position();
        // Share of the leg already covered, found by projecting the car onto it. For a leg from
        // (0,0,0) to (0,0,10) and a car at (0.5,0,4) it is 0.4, and the car is 0.5 off the line.
        // The clamp measures a car beyond either end from that end, and the division needs two
        // different waypoints.
        const float along =
            glm::clamp(glm::dot(p - from, to - from) / glm::dot(to - from, to - from), 0.0f, 1.0f);
        EXPECT_LT(glm::length(from + (to - from) * along - p), 1.0f);
        // The waypoints hang under an object named for their route, which shows that each car was
        // given the loop matching its name. A car whose name does not start with "Arriving" is
        // expected on the leaving one.
        EXPECT_EQ(
            car->waypoints[car->CurrentWaypointIndex()]->GetTransform().Parent()->Object().Name(),
            car->Object().Name().starts_with("Arriving") ? "ArrivingRoute" : "LeavingRoute");
    }
}

}  // namespace
