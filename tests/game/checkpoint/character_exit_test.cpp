/*
 * Plays key presses on cars whose driver is ordered out with E and sent back with Q, while F works
 * the door, and checks the results through flags, positions, sound counts and log lines. MakeCar
 * ties one door opener and one occupant behaviour to a shared trigger volume; CarWithPlayer also
 * puts the player in it. An exit needs the player in the volume and the door open. Four seconds of
 * scaled time later a scheduled call requests a door close and gives the driver a physics body.
 * Many checks match log text exactly, so a reworded message breaks them.
 */
#include "game/checkpoint/character_exit.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/checkpoint/door_opener.hpp"
#include "platform/audio/audio_source.hpp"
#include "tests/game/checkpoint/vehicle_fixture.hpp"

namespace {

using game::CharacterExit;
using game::DoorOpener;
using ::testing::Contains;
using vehicle_test::Key;
using vehicle_test::SceneObject;

// Plain pointers to one car's parts. The car's root is also the centre of its trigger volume,
// which is why Zone() is simply the root's position.
struct Car {
    SceneObject* root = nullptr;
    SceneObject* hinge = nullptr;
    SceneObject* driver = nullptr;
    SceneObject* exitPoint = nullptr;
    SceneObject* navArrow = nullptr;
    SceneObject* navArrow2 = nullptr;
    SceneObject* doorCollider = nullptr;
    SceneObject* characterArrow = nullptr;
    DoorOpener* door = nullptr;
    CharacterExit* exit = nullptr;
    glm::vec3 Zone() const { return root->GetTransform().Position(); }
    // Ten units along x leaves the volume, yet stays far short of the next car in the table test,
    // 100 units on.
    glm::vec3 Outside() const { return Zone() + glm::vec3(10.0f, 0.0f, 0.0f); }
};

class CharacterExitTest : public vehicle_test::VehicleFixture {
  protected:
    // A car whose one trigger volume serves its door opener and its occupant behaviour.
    Car MakeCar(const std::string& name, glm::vec3 position,
                const std::string& exitClip = "step_out") {
        auto batch = engine.BeginBatch();
        Car car;
        car.root = &Make(name, position);
        AddVolume(*car.root);
        // The door and the exit play through this one source, so the tests tell their sounds apart
        // by clip name.
        auto& speaker = car.root->AddBehaviour<platform::AudioSource>();
        car.hinge = &Make("DoorHinge", glm::vec3(-1.0f, 0.5f, 0.5f), car.root);
        car.door = &car.root->AddBehaviour<DoorOpener>();
        car.door->doorToOpen = car.hinge;
        car.door->audio = &speaker;
        car.door->audioClip = "door_open";
        car.door->NavGUI = &Make("NavGUI", glm::vec3(0.0f), car.root);
        car.door->NavGUIClose = &Make("NavGUIClose", glm::vec3(0.0f), car.root);
        car.driver = &MakeDriver("Driver", car.root, glm::vec3(-0.4f, 0.0f, 0.3f));
        car.exitPoint = &Make("ExitPoint", glm::vec3(-2.0f, 0.0f, -1.0f), car.root);
        car.navArrow = &Make("NavArrow", glm::vec3(0.0f, 2.0f, 0.0f), car.root);
        car.navArrow2 = &Make("NavArrow2", glm::vec3(-1.5f, 0.0f, 0.0f), car.root);
        car.doorCollider = &Make("DoorCollider", glm::vec3(-1.0f, 0.5f, 0.0f), car.root);
        car.doorCollider->AddBehaviour<platform::Collider>(platform::BoxShape{{0.1f, 1.0f, 1.0f}});
        car.characterArrow = &Make("CharacterArrow", glm::vec3(0.0f, 2.0f, 0.0f), car.driver);
        // Hidden at first, so a test can see the exit reveal it. It hangs below the driver, so it
        // is active in the hierarchy only while he is shown too.
        car.characterArrow->SetActive(false);
        car.exit = &car.root->AddBehaviour<CharacterExit>();
        car.exit->character = car.driver;
        car.exit->exitPoint = car.exitPoint;
        car.exit->doorOpener = car.door;
        car.exit->audio = &speaker;
        car.exit->audioClip = exitClip;
        car.exit->NavArrow = car.navArrow;
        car.exit->NavArrow2 = car.navArrow2;
        car.exit->DoorCollider = car.doorCollider;
        car.exit->characterArrow = car.characterArrow;
        return car;
    }
    // A car with the player standing in its volume, one frame on.
    Car CarWithPlayer(const std::string& name = "Car", glm::vec3 position = glm::vec3(0.0f)) {
        Car car = MakeCar(name, position);
        MakePlayer(position);
        Frames(1);
        return car;
    }
    // Compares world positions, because the driver and the exit point need not share a parent; the
    // tolerance absorbs float rounding.
    static bool AtExitPoint(const Car& car) {
        return glm::length(car.driver->GetTransform().Position() -
                           car.exitPoint->GetTransform().Position()) < 1e-4f;
    }
    // Counts log lines, that is close requests rather than finished swings: a single scheduled
    // close logs two. The hinge's path is part of the text, so cars with different names are
    // counted apart.
    std::size_t DoorCloses(const Car& car) const {
        return Logged("Door '" + car.hinge->Path() + "' closes");
    }
};

TEST_F(CharacterExitTest, ExitAndReentrySequencesByKey) {
    struct Case {
        const char* what;
        std::vector<std::string> steps;  // keys, or "leave" / "enter" the volume
        // Turns false on the way out and stays false after Q, which is why a later E cannot bring
        // the driver out a second time.
        bool insideCar;
        bool driverShown;
        // Remains true after Q, because the driver is sent back by being hidden, not by being
        // moved.
        bool atExitPoint;
        std::size_t closedLines;  // "Car door is closed. Cannot exit."
        std::size_t exitSounds;
    };
    // The expected values describe the state after the last step. In the re-boarding case the two
    // F presses after Q shut the door and open it again, so the final E meets an open door and is
    // refused only because the driver already counts as out.
    const std::vector<Case> cases = {
        {"exit key with the door shut", {"E"}, true, true, false, 1, 0},
        {"door open, then exit key", {"F", "E"}, false, true, true, 0, 1},
        {"exit key twice", {"F", "E", "E"}, false, true, true, 0, 1},
        {"re-entry key hides him", {"F", "E", "Q"}, false, false, true, 0, 1},
        {"re-entry key twice", {"F", "E", "Q", "Q"}, false, false, true, 0, 1},
        {"no second exit after re-boarding",
         {"F", "E", "Q", "F", "F", "E"},
         false,
         false,
         true,
         0,
         1},
        {"exit key while the door is still closing", {"F", "F", "E"}, true, true, false, 1, 0},
        {"re-entry key while he is inside", {"Q"}, true, true, false, 0, 0},
        {"exit key with the player outside", {"F", "leave", "E"}, true, true, false, 0, 0},
        {"re-entry key with the player outside", {"F", "E", "leave", "Q"}, false, true, true, 0, 1},
        {"back in the volume", {"F", "leave", "E", "enter", "E"}, false, true, true, 0, 1},
    };
    float x = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        x += 100.0f;  // each case on its own stretch of road, far from the others
        // Sound counts add up over the whole test, so a clip name of its own lets each case count
        // from zero.
        const std::string clip = std::string("step_out ") + c.what;
        Car car = MakeCar("Car", glm::vec3(x, 0.0f, 0.0f), clip);
        MakePlayer(car.Zone());
        Frames(1);
        // This message is the same for every car, so only the increase since this point belongs to
        // the current case.
        const std::size_t closedBefore = Logged("Car door is closed. Cannot exit.");
        for (const auto& step : c.steps) {
            if (step == "leave")
                MovePlayer(car.Outside());
            else if (step == "enter")
                MovePlayer(car.Zone());
            else
                Tap(*platform::ParseKey(step));
        }
        EXPECT_EQ(car.exit->IsInsideCar(), c.insideCar);
        EXPECT_EQ(car.driver->ActiveSelf(), c.driverShown);
        EXPECT_EQ(AtExitPoint(car), c.atExitPoint);
        EXPECT_EQ(Logged("Car door is closed. Cannot exit.") - closedBefore, c.closedLines);
        EXPECT_EQ(Played(clip), c.exitSounds);
        // The cars of earlier cases stay in the scene, but with their player gone nobody stands in
        // their volumes to send them keys.
        player->Destroy();
    }
}

TEST_F(CharacterExitTest, ExitHidesTheGuidesAndTheDoorColliderShowsTheMarkerAndFiresExit) {
    Car car = CarWithPlayer();
    Tap(Key::F);
    // Confirms the starting state, so that GetOut below is known to come from the exit.
    ASSERT_EQ(StateOf(*car.driver), "Seated");
    Tap(Key::E);
    EXPECT_FALSE(car.navArrow->ActiveSelf());
    EXPECT_FALSE(car.navArrow2->ActiveSelf());
    EXPECT_FALSE(car.doorCollider->ActiveSelf());
    EXPECT_TRUE(car.characterArrow->ActiveInHierarchy());
    EXPECT_EQ(StateOf(*car.driver), "GetOut");
    EXPECT_TRUE(AtExitPoint(car));
    EXPECT_EQ(car.driver->Parent(), car.root) << "the car's driver stays below the car";
    EXPECT_EQ(Played("step_out"), 1u);
    // Still the single sound from F: getting out adds its own clip and does not replay the door's.
    EXPECT_EQ(Played("door_open"), 1u);
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(CharacterExitTest, DoorCloseRunsOnceFourSecondsOfScaledTimeAfterTheExit) {
    Car car = CarWithPlayer();
    Tap(Key::F);
    Tap(Key::E);
    ASSERT_TRUE(car.exit->IsScheduled("DoorCloseCar1"));
    // One frame short of four seconds, when neither the body nor the close may have happened yet;
    // the single frame after it must bring both.
    Frames(4 * kFramesPerSecond - 1);
    EXPECT_EQ(car.driver->GetBehaviour<platform::RigidBody>(), nullptr);
    EXPECT_TRUE(car.door->isOpen);

    Frames(1);
    auto* body = car.driver->GetBehaviour<platform::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Mass(), 5000.0f);
    EXPECT_EQ(body->AngularDrag(), 0.0f);
    EXPECT_FALSE(car.door->isOpen);
    EXPECT_EQ(DoorCloses(car), 2u) << "one door, two close requests in the same frame";

    // A call that repeated every four seconds would have run again at 8 s and 12 s, within this
    // wait.
    Seconds(10.0);
    EXPECT_EQ(DoorCloses(car), 2u) << "the close runs once";
    EXPECT_EQ(car.driver->GetBehaviours<platform::RigidBody>().size(), 1u);
    // The hinge is back at no rotation, so the closing swing has run to its end as well.
    EXPECT_EQ(car.hinge->GetTransform().LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(CharacterExitTest, DoorCloseWaitsWhileTheTimeScaleIsZero) {
    Car car = CarWithPlayer();
    Tap(Key::F);
    Tap(Key::E);
    Seconds(2.0);
    engine.SetTimeScale(0.0);
    Seconds(10.0);
    EXPECT_TRUE(car.door->isOpen);
    EXPECT_EQ(car.driver->GetBehaviour<platform::RigidBody>(), nullptr);
    engine.SetTimeScale(1.0);
    // Two seconds passed before the pause and none during it, so two more are needed to make four.
    // Stopping one frame early shows that the paused ten seconds counted for nothing.
    Frames(2 * kFramesPerSecond - 1);
    EXPECT_TRUE(car.door->isOpen);
    Frames(1);
    EXPECT_FALSE(car.door->isOpen);
    EXPECT_NE(car.driver->GetBehaviour<platform::RigidBody>(), nullptr);
}

TEST_F(CharacterExitTest, DriverWithABodyKeepsIt) {
    Car car = CarWithPlayer();
    // The body is there before the exit, so the scheduled step has to reuse it: still one body,
    // with its mass changed from 80 to 5000.
    car.driver->AddBehaviour<platform::RigidBody>().SetMass(80.0f);
    Tap(Key::F);
    Tap(Key::E);
    Seconds(4.0);
    ASSERT_EQ(car.driver->GetBehaviours<platform::RigidBody>().size(), 1u);
    EXPECT_EQ(car.driver->GetBehaviour<platform::RigidBody>()->Mass(), 5000.0f);
}

TEST_F(CharacterExitTest, SeveralRunAtOnceAndTheSharedOpenerIsTheFirstDoorOfTheScene) {
    Car first = MakeCar("First", glm::vec3(0.0f));
    Car second = MakeCar("Second", glm::vec3(50.0f, 0.0f, 0.0f));
    // The player stands only in the second car's volume, so F and E reach that car alone.
    MakePlayer(second.Zone());
    Frames(1);
    Tap(Key::F);
    Tap(Key::E);
    EXPECT_FALSE(second.exit->IsInsideCar());
    EXPECT_TRUE(first.exit->IsInsideCar());
    EXPECT_TRUE(first.driver->ActiveSelf());

    // The second car's exit scheduled this close, but it lands on the first car's door, which was
    // never opened and still logs both requests. The second door therefore stays open.
    Seconds(4.0);
    EXPECT_EQ(DoorCloses(first), 2u) << "the lookup ignores the vehicle once one is registered";
    EXPECT_EQ(DoorCloses(second), 0u);
    EXPECT_TRUE(second.door->isOpen);

    MovePlayer(first.Zone());
    Tap(Key::F);
    Tap(Key::E);
    EXPECT_FALSE(first.exit->IsInsideCar());
    MovePlayer(second.Zone());
    // Both drivers are out by now, so Q hiding only the second one shows that the key is tied to
    // the volume the player stands in.
    Tap(Key::Q);
    EXPECT_FALSE(second.driver->ActiveSelf());
    EXPECT_TRUE(first.driver->ActiveSelf());
}

TEST_F(CharacterExitTest, ReturnToCarWhileInsideHidesTheDriverAndKeepsHimInside) {
    Car car = CarWithPlayer();
    // Called directly, the method hides the driver even though he never left. The check that he is
    // outside belongs to the key's path: in the table above, Q with him inside changes nothing.
    car.exit->ReturnToCar();
    EXPECT_FALSE(car.driver->ActiveSelf());
    EXPECT_TRUE(car.exit->IsInsideCar());
}

TEST_F(CharacterExitTest, UnsetReferencesSkipTheirStepsWithAWarning) {
    Car car = CarWithPlayer();
    // Without this reference the door's state cannot be read, so E must leave the driver inside. F
    // still opens the door, since the opener itself is intact, and the later E needs no second F.
    car.exit->doorOpener = nullptr;
    Tap(Key::F);
    Tap(Key::E);
    EXPECT_TRUE(car.exit->IsInsideCar());
    EXPECT_THAT(
        log->Texts(platform::LogLevel::Warning),
        Contains("CharacterExit of 'Car' skips ordering the driver out: doorOpener is not set"));

    car.exit->doorOpener = car.door;
    car.exit->character = nullptr;
    car.exit->NavArrow = nullptr;
    Tap(Key::E);
    // The flag changes even with no driver to move, so the later steps, the scheduled close and Q,
    // still run and each logs its own warning.
    EXPECT_FALSE(car.exit->IsInsideCar());
    EXPECT_FALSE(car.navArrow2->ActiveSelf()) << "the steps that can still run do";
    Seconds(4.0);
    EXPECT_FALSE(car.door->isOpen);
    Tap(Key::Q);
    const auto warnings = log->Texts(platform::LogLevel::Warning);
    for (const char* text :
         {"CharacterExit of 'Car' skips deactivating NavArrow: NavArrow is not set",
          "CharacterExit of 'Car' skips moving the driver out: character is not set",
          "CharacterExit of 'Car' skips making the driver a physics body: character is not set",
          "CharacterExit of 'Car' skips sending the driver back: character is not set"})
        EXPECT_THAT(warnings, Contains(text));
    // An unset reference is reported as a warning and must not surface as an error.
    EXPECT_EQ(log->Texts(platform::LogLevel::Error).size(), 0u);
}

TEST_F(CharacterExitTest, KeptAcrossASceneLoadItTreatsUnloadedDriverAndGuidesAsAbsent) {
    engine.RegisterScene("Road", [](platform::Engine& e) {
        auto& vehicle = e.CreateObject("Vehicle");
        vehicle.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(3.0f)}, true);
        auto& door = vehicle.AddBehaviour<DoorOpener>();
        door.doorToOpen = &e.CreateObject("Hinge", &vehicle);
        door.NavGUI = &e.CreateObject("NavGUI", &vehicle);
        door.NavGUIClose = &e.CreateObject("NavGUIClose", &vehicle);
        // A separate root, so the driver, the exit point and the arrow are unloaded with the
        // scene, while the hinge and the guides below the vehicle are kept with it.
        auto& crew = e.CreateObject("Crew");
        auto& driver = e.CreateObject("Driver", &crew);
        driver.AddBehaviour<platform::Animator>();
        auto& exit = vehicle.AddBehaviour<CharacterExit>();
        exit.character = &driver;
        exit.exitPoint = &e.CreateObject("ExitPoint", &crew);
        exit.doorOpener = &door;
        exit.NavArrow = &e.CreateObject("NavArrow", &crew);
    });
    engine.RegisterScene("Yard", [](platform::Engine&) {});
    ASSERT_TRUE(engine.LoadSceneNow("Road"));
    Frames(1);
    ASSERT_TRUE(engine.LoadSceneNow("Yard"));
    ASSERT_NE(engine.FindByName("Vehicle"), nullptr) << "kept across the load";
    ASSERT_EQ(engine.FindByName("Crew", true), nullptr);

    MakePlayer(glm::vec3(0.0f));
    Frames(1);
    Tap(Key::F);
    Tap(Key::E);
    // Looked up by name, because the behaviour was created inside the scene's builder and no
    // pointer to it was kept.
    auto* exit = engine.FindByName("Vehicle")->GetBehaviour<CharacterExit>();
    EXPECT_FALSE(exit->IsInsideCar());
    Seconds(4.0);
    Tap(Key::Q);
    const auto warnings = log->Texts(platform::LogLevel::Warning);
    for (const char* text :
         {"CharacterExit of 'Vehicle' skips the trigger \"Exit\": characterAnimator is not set",
          "CharacterExit of 'Vehicle' skips moving the driver out: character is not set",
          "CharacterExit of 'Vehicle' skips deactivating NavArrow: NavArrow is not set",
          "CharacterExit of 'Vehicle' skips sending the driver back: character is not set"})
        EXPECT_THAT(warnings, Contains(text));
    EXPECT_EQ(log->Texts(platform::LogLevel::Error).size(), 0u);
}

}  // namespace
