// The vehicle controller on a box-shaped car resting on the ground: throttle, brakes, steering,
// the engine, and where a driver gets in and out.

#include "platform/packages/vehicle_controller.hpp"

#include <gmock/gmock.h>

#include "platform/audio/audio_source.hpp"
#include "platform/engine/scene_object.hpp"
#include "tests/platform/packages/packages_fixture.hpp"

namespace packages_test {
namespace {

using ::testing::ElementsAre;

// The fixture sets up ground, car and controller but starts no engine. Tests first run 0.5 s where
// the car has to rest on the ground before it is measured.
class VehicleTest : public PackagesFixture {
  protected:
    VehicleTest() {
        Wall("Ground", {0, -0.5f, 0}, {200, 1, 200});
        // Open until the constructor ends, so mass, collider and useInput are set before the batch
        // closes.
        auto batch = engine.BeginBatch();
        car = &Make("Car", {0, 0.01f, 0});
        body = &car->AddBehaviour<platform::RigidBody>();
        body->SetMass(1200.0f);
        // The box is 1.2 high and centred 0.6 above the car's origin, so its underside is level
        // with the origin. Starting at y = 0.01 puts the car just clear of the ground, whose top
        // is at 0.
        platform::BoxShape shape{{2.0f, 1.2f, 4.0f}, {0.0f, 0.6f, 0.0f}};
        car->AddBehaviour<platform::Collider>(shape);
        controller = &car->AddBehaviour<platform::VehicleController>();
        // Tests drive through SetInput; the one about the keys turns this back on.
        controller->useInput = false;
    }

    glm::vec3 Where() const { return car->GetTransform().Position(); }

    platform::SceneObject* car = nullptr;
    platform::RigidBody* body = nullptr;
    platform::VehicleController* controller = nullptr;
};

TEST_F(VehicleTest, MovesUnderThrottleOnlyWhileTheEngineRuns) {
    Run(0.5);  // settle on the ground
    // The arguments are throttle, steering and brake, in that order.
    controller->SetInput(1, 0, 0);
    Run(1.0);
    EXPECT_NEAR(Where().z, 0.0f, 0.01f);  // engine off: throttle does nothing

    // The throttle set above is still held, so starting the engine is enough to set the car
    // moving.
    controller->StartEngine();
    Run(2.0);
    EXPECT_GT(Where().z, 3.0f);
    EXPECT_GT(controller->ForwardSpeed(), 3.0f);
    EXPECT_NEAR(Where().x, 0.0f, 0.01f);
}

TEST_F(VehicleTest, StopsUnderBrakeWithTheEngineOffAndStaysStopped) {
    Run(0.5);
    controller->StartEngine();
    controller->SetInput(1, 0, 0);
    Run(3.0);
    // The brake test means little unless the car is moving at a fair speed first.
    ASSERT_GT(controller->ForwardSpeed(), 5.0f);

    // The brake has to work without the engine, so the engine goes off before the pedal is
    // pressed.
    controller->KillEngine();
    controller->SetInput(0, 0, 1);
    Run(1.5);
    EXPECT_NEAR(controller->ForwardSpeed(), 0.0f, 0.01f);
    const glm::vec3 stopped = Where();
    // A second stretch with the brake held: it must neither creep nor be pushed backwards by the
    // braking.
    Run(2.0);
    EXPECT_LT(glm::distance(Where(), stopped), 0.01f);
}

TEST_F(VehicleTest, SteeringTurnsItTheWayItSteersInProportionToSpeed) {
    Run(0.5);
    // Steers at full lock while standing. The car must keep facing +Z, as its turning depends on
    // its speed.
    controller->SetInput(0, 1, 0);
    Run(1.0);
    // Standing: no turn.
    EXPECT_GT(glm::dot(car->GetTransform().Forward(), glm::vec3(0, 0, 1)), 0.999f);

    controller->StartEngine();
    controller->SetInput(1, 1, 0);
    Run(2.0);
    EXPECT_GT(Where().x, 1.0f);
    // Forward.x is the sine of the heading, so above 0.5 means that the car has turned more than
    // 30 degrees to the right.
    EXPECT_GT(car->GetTransform().Forward().x, 0.5f);
}

TEST_F(VehicleTest, ADisabledControllerLetsGoAndTheVehicleStands) {
    Run(0.5);
    controller->StartEngine();
    controller->SetInput(1, 0, 0);
    Run(1.0);
    // Disabling clears the throttle at once. The car then has to come to rest within 4 s, though
    // no test input presses the brake.
    controller->SetEnabled(false);
    EXPECT_EQ(controller->Throttle(), 0.0f);
    Run(4.0);
    EXPECT_NEAR(controller->ForwardSpeed(), 0.0f, 0.01f);
    controller->SetEnabled(true);  // the engine still runs, but nobody presses the pedal
    const glm::vec3 stood = Where();
    Run(1.0);
    EXPECT_LT(glm::distance(Where(), stood), 0.01f);
}

TEST_F(VehicleTest, TheKeysDriveWhenItListensToThem) {
    Run(0.5);
    controller->useInput = true;
    controller->StartEngine();
    input.Press(platform::Key::W);
    Run(1.5);
    EXPECT_GT(Where().z, 1.0f);
    input.Release(platform::Key::W);
    // Space is the brake here: 2 s of it take the car from driving to a standstill.
    input.Press(platform::Key::Space);
    Run(2.0);
    EXPECT_NEAR(controller->ForwardSpeed(), 0.0f, 0.01f);
}

TEST_F(VehicleTest, TheEngineStartsAndStopsOnceWithItsSound) {
    auto& source = car->AddBehaviour<platform::AudioSource>();
    source.clip = "engine";
    source.loop = true;
    // The controller is given the source and has to play and stop it together with the engine.
    controller->engineAudio = source;
    Events seen;
    auto a = controller->onEngineStarted.AddListener([&] { seen.push_back("started"); });
    auto b = controller->onEngineStopped.AddListener([&] { seen.push_back("stopped"); });

    controller->StartEngine();
    // Starting a running engine, like stopping a stopped one below, must do nothing: each event is
    // expected once.
    controller->StartEngine();
    EXPECT_TRUE(source.IsPlaying());
    controller->KillEngine();
    controller->KillEngine();

    EXPECT_THAT(seen, ElementsAre("started", "stopped"));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(controller->EngineRunning());
}

// The points are made as children of the car but placed in world coordinates: the car's origin is
// at y = 0.01 and the expected positions have y = 0.
TEST_F(VehicleTest, EnterAndExitPoints) {
    // Without points: two units to the vehicle's left.
    EXPECT_EQ(controller->EnterPosition(), glm::vec3(-2, 0.01f, 0));
    controller->enterPoint = Make("Door", {-1.2f, 0, 0.5f}, car);
    controller->exitPoint = Make("Kerb", {-3, 0, 0}, car);
    EXPECT_EQ(controller->EnterPosition(), glm::vec3(-1.2f, 0, 0.5f));
    EXPECT_EQ(controller->ExitPosition(), glm::vec3(-3, 0, 0));
    // They travel with the vehicle.
    car->GetTransform().Translate({0, 0, 10});
    EXPECT_EQ(controller->ExitPosition(), glm::vec3(-3, 0, 10));
}

}  // namespace
}  // namespace packages_test
