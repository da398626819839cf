/*
 * Walks a truck's driver out of the cab and back through simulated key presses, and checks where
 * he ends up, what the inside flag says and which trucker the static registration names. The tests
 * build trucks first, then place a player so that a truck's volume can notice him, and only then
 * tap E to let the driver out or Q to seat him again. Frames have to run between these steps,
 * because presence, key handling and registration are read after the engine has stepped. The last
 * test swaps the scene while the driver is detached, to show what outlives the load.
 */
#include "game/checkpoint/character_exit_trucker.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/math.hpp"
#include "tests/game/checkpoint/vehicle_fixture.hpp"

namespace {

using game::CharacterExitTrucker;
using ::testing::Contains;
using vehicle_test::Key;
using vehicle_test::SceneObject;

struct Truck {
    SceneObject* root = nullptr;
    SceneObject* driver = nullptr;
    SceneObject* exitPoint = nullptr;
    SceneObject* seat = nullptr;
    CharacterExitTrucker* trucker = nullptr;
};

class CharacterExitTruckerTest : public vehicle_test::VehicleFixture {
  protected:
    // The batch stays open until the return, so the trucker gets its three references while the
    // batch is still open.
    Truck MakeTruck(const std::string& name, glm::vec3 position) {
        auto batch = engine.BeginBatch();
        Truck truck;
        truck.root = &Make(name, position);
        // A quarter turn makes the truck's local and world positions differ. The exit point at
        // local (-2.5, 0, 1) lies at world (1, 0, 2.5) when the truck stands at the origin, so
        // mixing up the two spaces fails the position checks.
        truck.root->GetTransform().SetLocalRotation(
            glm::angleAxis(glm::radians(90.0f), platform::kUp));
        AddVolume(*truck.root, glm::vec3(4.0f));
        truck.seat = &Make("DrivingSeat", glm::vec3(-0.5f, 1.2f, 1.5f), truck.root);
        // The small tilt gives the seat a rotation of its own, so the check after re-entry can
        // tell a copied seat rotation from one that was reset.
        truck.seat->GetTransform().SetLocalRotation(
            glm::angleAxis(glm::radians(5.0f), platform::kRight));
        truck.driver = &MakeDriver("Driver", truck.root, glm::vec3(-0.5f, 1.2f, 1.5f));
        truck.exitPoint = &Make("ExitPoint", glm::vec3(-2.5f, 0.0f, 1.0f), truck.root);
        truck.trucker = &truck.root->AddBehaviour<CharacterExitTrucker>();
        truck.trucker->character = truck.driver;
        truck.trucker->exitPoint = truck.exitPoint;
        truck.trucker->drivingSeat = truck.seat;
        return truck;
    }
    Truck TruckWithPlayer() {
        Truck truck = MakeTruck("Truck", glm::vec3(0.0f));
        MakePlayer(glm::vec3(0.0f));
        // One frame lets the volume register the player before a test taps a key; without it the
        // first tap could come too early.
        Frames(1);
        return truck;
    }
};

TEST_F(CharacterExitTruckerTest, DriverStepsOutAndSitsBackOnTheSeatEveryTime) {
    Truck truck = TruckWithPlayer();
    // Repeating the trip shows that nothing drifts or stays behind: each return must land on
    // exactly the same local pose as the one before.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        Tap(Key::E);
        EXPECT_FALSE(truck.trucker->IsInsideCar());
        EXPECT_EQ(truck.driver->Parent(), nullptr) << "detached to the top of the scene";
        EXPECT_LT(glm::length(truck.driver->GetTransform().Position() -
                              truck.exitPoint->GetTransform().Position()),
                  1e-4f);
        EXPECT_EQ(StateOf(*truck.driver), "GetOut");
        Seconds(1.0);

        Tap(Key::Q);
        EXPECT_TRUE(truck.trucker->IsInsideCar());
        EXPECT_EQ(truck.driver->Parent(), truck.root);
        // Seat and driver share the truck as parent again, so their local values can be compared
        // for exact equality, whereas the exit position above needs a tolerance.
        EXPECT_EQ(truck.driver->GetTransform().LocalPosition(),
                  truck.seat->GetTransform().LocalPosition());
        EXPECT_EQ(truck.driver->GetTransform().LocalRotation(),
                  truck.seat->GetTransform().LocalRotation());
        EXPECT_EQ(StateOf(*truck.driver), "Seated") << "the Driving trigger fired";
        Seconds(0.5);
    }
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(CharacterExitTruckerTest, KeysCountOnlyWithThePlayerInsideAndOneMovePerFrame) {
    Truck truck = TruckWithPlayer();
    Tap(Key::Q);
    EXPECT_TRUE(truck.trucker->IsInsideCar()) << "re-entry key while he is inside";
    EXPECT_EQ(StateOf(*truck.driver), "Seated");

    // Twenty units away is well outside the volume, so E has to be ignored although the driver is
    // still seated.
    MovePlayer(glm::vec3(20.0f, 0.0f, 0.0f));
    Tap(Key::E);
    EXPECT_TRUE(truck.trucker->IsInsideCar()) << "player outside";
    MovePlayer(glm::vec3(0.0f));
    Tap(Key::E);
    ASSERT_FALSE(truck.trucker->IsInsideCar());

    // Both keys go down in one frame while the driver is outside. If the exit key were also
    // handled after the re-entry, the flag would be false again by the end of the frame.
    input.Press(Key::Q);
    input.Press(Key::E);
    Frames(1);
    EXPECT_TRUE(truck.trucker->IsInsideCar()) << "back in; the exit key waits for a later frame";
    input.ReleaseAll();
    Frames(1);
}

// The order of starts decides the outcome: First registers, Second destroys it without registering
// itself, and Third finds no live trucker registered and takes the place. Second therefore
// survives Third.
TEST_F(CharacterExitTruckerTest, LaterTruckerDestroysTheRegisteredOneAndLeavesTheRegistration) {
    Truck first = MakeTruck("First", glm::vec3(0.0f));
    Frames(1);
    ASSERT_EQ(CharacterExitTrucker::instance.Get(), first.trucker);

    Truck second = MakeTruck("Second", glm::vec3(50.0f, 0.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(first.root->GetBehaviour<CharacterExitTrucker>(), nullptr)
        << "the earlier behaviour is destroyed";
    EXPECT_FALSE(first.root->IsDestroyed()) << "its object stays";
    EXPECT_EQ(CharacterExitTrucker::instance.Get(), nullptr)
        << "the registration still names the destroyed one";

    // The player is created at the second truck, 50 units from the first, so only that truck's
    // volume can notice him.
    MakePlayer(second.root->GetTransform().Position());
    Frames(1);
    Tap(Key::E);
    EXPECT_FALSE(second.trucker->IsInsideCar()) << "the unregistered one works";

    Truck third = MakeTruck("Third", glm::vec3(100.0f, 0.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(CharacterExitTrucker::instance.Get(), third.trucker);
    EXPECT_NE(second.root->GetBehaviour<CharacterExitTrucker>(), nullptr);
}

TEST_F(CharacterExitTruckerTest, UnloadedDriverCountsAsAbsent) {
    engine.RegisterScene("Yard", [](platform::Engine&) {});
    Truck truck = TruckWithPlayer();
    // The driver must be out before the load. While he is a child of the truck he would be kept
    // along with it.
    Tap(Key::E);
    ASSERT_EQ(truck.driver->Parent(), nullptr);
    ASSERT_TRUE(engine.LoadSceneNow("Yard"));
    ASSERT_NE(engine.FindByName("Truck"), nullptr) << "kept across the load";
    EXPECT_EQ(engine.FindByName("Driver", true), nullptr) << "the detached driver was unloaded";

    auto* trucker = engine.FindByName("Truck")->GetBehaviour<CharacterExitTrucker>();
    // The call goes straight to the method, without key or player. The flag turns true even though
    // there is no driver left to seat, and the skipped step is reported as a warning, not an
    // error.
    trucker->ReturnToCar();
    EXPECT_TRUE(trucker->IsInsideCar());
    EXPECT_THAT(log->Texts(platform::LogLevel::Warning),
                Contains("CharacterExitTrucker of 'Truck' skips putting the driver back into the "
                         "truck: character is not set"));
    EXPECT_EQ(log->Texts(platform::LogLevel::Error).size(), 0u);
}

}  // namespace
