/*
 * Spawns the car and the truck from their registered templates and works them as a player does, by
 * standing in a volume and tapping a key. A test makes a vehicle, lets a frame pass, moves the
 * player to one of its named parts and taps E, F or Q, then reads the outcome from the behaviours
 * on the root or on that part. The part paths are therefore a contract between the templates and
 * the behaviours, and the first test checks them. Engine, player and log are shared through the
 * fixture, and every test ends by requiring a log without warnings or errors.
 */
#include "content/vehicle_templates.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/checkpoint/bonnet_opener.hpp"
#include "game/checkpoint/character_exit.hpp"
#include "game/checkpoint/character_exit_trucker.hpp"
#include "game/checkpoint/door_opener.hpp"
#include "game/checkpoint/head_rotator.hpp"
#include "platform/animation/animation_system.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/shape.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using platform::Key;
using platform::SceneObject;

// The templates in a world with ground, physics, input, animation and sound, and a player who
// stands wherever the test puts him.
class VehicleTemplatesTest : public testing_support::EngineFixture {
  protected:
    // Sets up the systems and registers the templates before any test body, because Spawn finds a
    // template by its registered name.
    VehicleTemplatesTest() {
        engine.AddSystem<platform::PhysicsWorld>(engine);
        input = &engine.AddSystem<platform::Input>(engine);
        engine.AddSystem<platform::AnimationSystem>();
        engine.AddSystem<platform::AudioSystem>();
        content::RegisterVehicleTemplates(engine);
        auto& ground = engine.CreateObject("Ground");
        // One unit high and centred at -0.5, the box has its top at y = 0, the level on which the
        // player and the driver stand.
        ground.AddBehaviour<platform::Collider>(
            platform::BoxShape{{80.0f, 1.0f, 80.0f}, {0.0f, -0.5f, 0.0f}});
        player = &engine.CreateObject("Inspector");
        player->SetTag("Player");
        // Twenty units off, so that he begins away from a vehicle at the origin and enters a
        // volume only when a test moves him.
        player->GetTransform().SetLocalPosition({-20.0f, 0.0f, 0.0f});
        // Kinematic, so gravity and contacts leave him exactly where a test puts him.
        player->AddBehaviour<platform::RigidBody>().SetKinematic(true);
        // A capsule 1.8 high centred at 0.9 has its foot at the object's origin, so placing the
        // player at y = 0 stands him on the ground.
        player->AddBehaviour<platform::Collider>(
            platform::CapsuleShape{0.35f, 1.8f, platform::CapsuleAxis::Y, {0.0f, 0.9f, 0.0f}});
    }

    SceneObject& Spawn(std::string_view name, glm::vec3 at = glm::vec3(0.0f)) {
        SceneObject* made = engine.Spawn(name);
        EXPECT_NE(made, nullptr) << name;
        made->GetTransform().SetLocalPosition(at);
        return *made;
    }
    // Puts the player at `vehicle`'s part `path` (on the ground below it) for the next frame.
    void StandBy(const SceneObject& vehicle, const std::string& path) {
        // The part must exist. Its height is dropped because a zone or hinge may sit above the
        // ground while the player's origin is at his feet. The frame that follows lets the volumes
        // notice him.
        glm::vec3 at = vehicle.GetTransform().Find(path)->Position();
        at.y = 0.0f;
        player->GetTransform().SetPosition(at);
        Frames(1);
    }
    // Press and release both come before the single frame, so the behaviours get one short tap and
    // not a held key.
    void Tap(Key key) {
        input->Press(key);
        input->Release(key);
        Frames(1);
    }
    SceneObject& At(const SceneObject& vehicle, const std::string& path) {
        return vehicle.GetTransform().Find(path)->Object();
    }
    // Looks at everything logged so far, so it belongs at the end of a test.
    void ExpectQuiet() {
        EXPECT_THAT(log->Texts(platform::LogLevel::Warning), ::testing::IsEmpty());
        EXPECT_THAT(log->Texts(platform::LogLevel::Error), ::testing::IsEmpty());
    }

    // Both are owned by the engine and set in the constructor.
    platform::Input* input = nullptr;
    SceneObject* player = nullptr;
};

TEST_F(VehicleTemplatesTest, PartsAreWhereTheBehavioursLookAndEveryVisiblePartHasAShape) {
    // The flag is checked both ways: a visible part must carry a Shape, and a hinge, zone or seat
    // must not.
    struct Part {
        std::string path;
        bool visible;
    };
    // Paths that both templates must offer. A hinge is the parent of its panel, so turning the
    // hinge swings the door or bonnet with it.
    const std::vector<Part> shared = {
        {"DriverDoorHinge", false},
        {"DriverDoorHinge/DriverDoor", true},
        {"DriverSideZone", false},
        {"OpenDoorHint", true},
        {"OrderOutHint", true},
        {"BonnetHinge", false},
        {"BonnetHinge/Bonnet", true},
        {"BonnetArrow", true},
        {"BonnetZone", false},
        {"Driver", false},
        {"Driver/Body", true},
        {"Driver/Head", true},
        {"Driver/CharacterArrow", true},
        {"ExitPoint", false},
        {"WheelLeft1", true},
        {"WheelRight2", true},
    };
    const std::vector<Part> car = {{"Body", true},          {"Cabin", true},
                                   {"DoorCollider", false}, {"DriverSeat", false},
                                   {"DriverArrow", true},   {"DoorGroundArrow", true}};
    const std::vector<Part> truck = {{"Cab", true},          {"Cargo", true},
                                     {"EngineBlock", true},  {"Windscreen", true},
                                     {"DrivingSeat", false}, {"WheelLeft3", true}};
    struct Vehicle {
        std::string_view name;
        std::string root;
        // Points at one of the lists above, which outlive the loop, so nothing is copied.
        const std::vector<Part>* own;
    };
    for (const Vehicle& v : {Vehicle{content::kCarTemplate, "vigo-1.1", &car},
                             Vehicle{content::kTruckTemplate, "truker", &truck}}) {
        SCOPED_TRACE(v.root);
        SceneObject& root = Spawn(v.name);
        EXPECT_EQ(root.Name(), v.root);
        EXPECT_TRUE(root.GetBehaviour<platform::RigidBody>()->IsKinematic());
        for (const auto* parts : {&shared, v.own}) {
            for (const Part& part : *parts) {
                SCOPED_TRACE(part.path);
                const platform::Transform* found = root.GetTransform().Find(part.path);
                // Ends the test at a missing part, since the next line reads through the pointer.
                // The traces name the vehicle and the path.
                ASSERT_NE(found, nullptr);
                EXPECT_EQ(found->Object().GetBehaviour<platform::Shape>() != nullptr, part.visible);
            }
        }
        EXPECT_NE(root.GetBehaviour<game::DoorOpener>(), nullptr);
        EXPECT_NE(At(root, "BonnetZone").GetBehaviour<game::BonnetOpener>(), nullptr);
        EXPECT_NE(At(root, "Driver").GetBehaviour<platform::Animator>(), nullptr);
        EXPECT_NE(At(root, "Driver").GetBehaviour<game::HeadRotator>(), nullptr);
        // Both vehicles are spawned at the origin, so the first is destroyed, and given a frame to
        // go, before the second is made.
        root.Destroy();
        Frames(1);
    }
    ExpectQuiet();
}

TEST_F(VehicleTemplatesTest, CarDriverStepsOutThroughTheOpenDoorAndReboards) {
    SceneObject& car = Spawn(content::kCarTemplate);
    auto& exit = *car.GetBehaviour<game::CharacterExit>();
    auto& door = *car.GetBehaviour<game::DoorOpener>();
    SceneObject& driver = At(car, "Driver");
    Frames(1);

    StandBy(car, "DriverSideZone");
    ASSERT_TRUE(exit.IsPlayerInside());
    // The refusal comes first: with the player in the right volume and only the door shut, the
    // door is what keeps the driver in.
    Tap(Key::E);
    EXPECT_TRUE(exit.IsInsideCar()) << "the door is shut";
    Tap(Key::F);
    ASSERT_TRUE(door.isOpen);
    // Sixty frames are one second, which gives the door time to swing before the driver is called
    // out.
    Frames(60);
    Tap(Key::E);
    ASSERT_FALSE(exit.IsInsideCar());
    EXPECT_EQ(driver.GetBehaviour<platform::Animator>()->CurrentStateName(), "GetOut");
    EXPECT_FALSE(At(car, "DoorCollider").ActiveSelf());

    // By now the exit must be complete: the door shut again, the driver carrying a rigid body, and
    // his feet within 0.05 of the ground.
    engine.RunFor(4.5);
    EXPECT_FALSE(door.isOpen) << "the door closed behind him";
    ASSERT_NE(driver.GetBehaviour<platform::RigidBody>(), nullptr);
    EXPECT_NEAR(driver.GetTransform().Position().y, 0.0f, 0.05f) << "he stands on the ground";
    // Boarding the car switches the driver object off, whereas the truck's driver is put back on
    // his seat and stays active.
    Tap(Key::Q);
    EXPECT_FALSE(driver.ActiveSelf());
    ExpectQuiet();
}

TEST_F(VehicleTemplatesTest, EachVolumeServesItsOwnPart) {
    SceneObject& car = Spawn(content::kCarTemplate);
    auto& exit = *car.GetBehaviour<game::CharacterExit>();
    auto& bonnet = *At(car, "BonnetZone").GetBehaviour<game::BonnetOpener>();
    Frames(1);
    StandBy(car, "DriverSideZone");
    // Opens the door first so that the E at the bonnet means something: behind a shut door the
    // driver would stay in wherever the player stood. It also lets the F at the bonnet show that
    // it does not shut the door.
    Tap(Key::F);
    StandBy(car, "BonnetZone");
    EXPECT_FALSE(exit.IsPlayerInside());
    Tap(Key::E);
    EXPECT_TRUE(exit.IsInsideCar()) << "not from the bonnet";
    // Door and bonnet share the F key, so only the volume the player stands in decides which of
    // them answers.
    Tap(Key::F);
    EXPECT_TRUE(bonnet.IsOpen()) << "F at the bonnet opens the bonnet";
    EXPECT_TRUE(car.GetBehaviour<game::DoorOpener>()->isOpen) << "and leaves the door alone";
    // Lets the bonnet's arrow disappear before the second F, which shows that closing does not
    // depend on the arrow being shown.
    engine.RunFor(1.1);
    EXPECT_FALSE(At(car, "BonnetArrow").ActiveSelf());
    Tap(Key::F);
    EXPECT_FALSE(bonnet.IsOpen()) << "the arrow is no volume: the bonnet still closes";
    ExpectQuiet();
}

// The truck's driver comes out on E without any door being opened first, unlike the car's.
TEST_F(VehicleTemplatesTest, TruckDriverStepsOutAndSitsBackOnTheSeat) {
    SceneObject& truck = Spawn(content::kTruckTemplate, {12.0f, 0.0f, 0.0f});
    auto& trucker = *truck.GetBehaviour<game::CharacterExitTrucker>();
    SceneObject& driver = At(truck, "Driver");
    const SceneObject& seat = At(truck, "DrivingSeat");
    Frames(1);
    StandBy(truck, "DriverSideZone");
    // The second round proves that sitting back restores everything the next exit needs. The
    // player stays in the same zone throughout, so both keys must work from there.
    for (int round = 0; round < 2; ++round) {
        Tap(Key::E);
        ASSERT_FALSE(trucker.IsInsideCar());
        // Outside, the driver hangs under no object, so the truck's transform no longer carries
        // him.
        EXPECT_EQ(driver.Parent(), nullptr);
        Frames(30);
        Tap(Key::Q);
        ASSERT_TRUE(trucker.IsInsideCar());
        EXPECT_EQ(driver.Parent(), &truck);
        // Local positions can be compared directly because seat and driver are both children of
        // the truck again. The truck stands at x = 12, so a world position stored as a local one
        // would fail here.
        EXPECT_EQ(driver.GetTransform().LocalPosition(), seat.GetTransform().LocalPosition());
    }
    ExpectQuiet();
}

}  // namespace
