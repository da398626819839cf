/*
 * Exercises a hinged door that the player toggles with F from inside a trigger volume, and the one
 * opener that vehicles share through a static lookup. A toggle changes the open flag, the guides
 * and the sound at once, while the hinge turns over the following second, so the tests check the
 * flag straight after the key and the rotation after simulated time. Swings may overlap, be paused
 * by the time scale or be cut short by deactivation, and the door must still end exactly on its
 * target. The later tests cover how the shared opener is created, found, kept across scene loads
 * and replaced.
 */
#include "game/checkpoint/door_opener.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/audio_source.hpp"
#include "platform/engine/math.hpp"
#include "tests/game/checkpoint/vehicle_fixture.hpp"

namespace {

using game::DoorAxis;
using game::DoorOpener;
using vehicle_test::DegreesBetween;
using vehicle_test::Key;
using vehicle_test::SceneObject;

class DoorOpenerTest : public vehicle_test::VehicleFixture {
  protected:
    // A door on a hinge, opened from a trigger volume around the origin, with its guides and sound.
    DoorOpener& MakeDoor(glm::quat closed = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        auto batch = engine.BeginBatch();
        auto& zone = Make("Car", glm::vec3(0.0f));
        AddVolume(zone);
        hinge = &Make("Hinge", glm::vec3(-1.0f, 0.5f, 0.0f), &zone);
        hinge->GetTransform().SetLocalRotation(closed);
        navGui = &Make("NavGUI", glm::vec3(0.0f), &zone);
        // The guides start in the reverse of the state that opening gives them, NavGUI off and
        // NavGUIClose on, so both checks after the first toggle prove a change.
        navGui->SetActive(false);
        navGuiClose = &Make("NavGUIClose", glm::vec3(0.0f), &zone);
        auto& door = zone.AddBehaviour<DoorOpener>();
        door.doorToOpen = hinge;
        door.audio = &zone.AddBehaviour<platform::AudioSource>();
        door.audioClip = "door_open";
        door.NavGUI = navGui;
        door.NavGUIClose = navGuiClose;
        return door;
    }
    glm::quat DoorRotation() const { return hinge->GetTransform().LocalRotation(); }

    SceneObject* hinge = nullptr;
    SceneObject* navGui = nullptr;
    SceneObject* navGuiClose = nullptr;
};

TEST_F(DoorOpenerTest, InteractKeyOpensAndClosesOverOneSecondWithGuidesAndTheOpeningSound) {
    auto& door = MakeDoor();
    MakePlayer(glm::vec3(0.0f));
    Frames(1);
    ASSERT_TRUE(door.IsPlayerInside());
    EXPECT_EQ(Logged("Player entered trigger zone."), 1u);

    Tap(Key::F);
    EXPECT_TRUE(door.isOpen) << "isOpen changes at once";
    EXPECT_TRUE(navGui->ActiveSelf());
    EXPECT_FALSE(navGuiClose->ActiveSelf());
    EXPECT_EQ(Played("door_open"), 1u);
    Seconds(0.5);
    // The swing covers 90 degrees in one second at an even rate, which puts the door at 45 degrees
    // halfway.
    EXPECT_NEAR(DegreesBetween(DoorRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), 45.0f, 1.0f);
    Seconds(0.5);
    const glm::quat open = glm::angleAxis(glm::radians(90.0f), platform::kUp);
    // Exact equality works only if the last step writes the target itself and not a sum of small
    // steps.
    EXPECT_EQ(DoorRotation(), open) << "the swing ends on the target exactly";

    Tap(Key::F);
    EXPECT_FALSE(door.isOpen);
    EXPECT_FALSE(navGui->ActiveSelf());
    // Closing switches NavGUI off but does not bring NavGUIClose back, so both guides are off
    // afterwards.
    EXPECT_FALSE(navGuiClose->ActiveSelf());
    Seconds(1.0);
    EXPECT_EQ(DoorRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Played("door_open"), 1u) << "closing plays no sound";
}

TEST_F(DoorOpenerTest, OnlyThePlayerInsideTheVolumeToggles) {
    auto& door = MakeDoor();
    auto& crate = MakeMover("Crate", "Usable", glm::vec3(0.0f));
    MakePlayer(glm::vec3(10.0f, 0.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(Logged("Player entered trigger zone."), 0u) << "a crate is not the player";
    Tap(Key::F);
    EXPECT_FALSE(door.isOpen) << "the player is outside";

    MovePlayer(glm::vec3(0.0f));
    // Walking in and straight out again leaves a log line to count and shows that leaving clears
    // what entering had set.
    MovePlayer(glm::vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(Logged("Player exited trigger zone."), 1u);
    Tap(Key::F);
    EXPECT_FALSE(door.isOpen) << "the player has left again";

    // With the crate gone, the player is the only visitor left, so the final toggle can be due to
    // him alone.
    crate.Destroy();
    MovePlayer(glm::vec3(0.0f));
    Tap(Key::G);
    EXPECT_FALSE(door.isOpen) << "another key";
    Tap(Key::F);
    EXPECT_TRUE(door.isOpen);
}

TEST_F(DoorOpenerTest, ToggleDuringTheSwingReversesFromWhereTheDoorStandsAndTakesAFullSecond) {
    auto& door = MakeDoor();
    MakePlayer(glm::vec3(0.0f));
    Frames(1);
    Tap(Key::F);
    Seconds(0.5);
    // The pose is about 45 degrees here, the starting point of the closing swing.
    const glm::quat halfway = DoorRotation();
    Tap(Key::F);
    EXPECT_FALSE(door.isOpen);
    // In the frame of the toggle the opening swing still takes its step after the closing one
    // began; from the next frame on the newer swing writes last.
    EXPECT_LT(DegreesBetween(DoorRotation(), halfway), 90.0f / kFramesPerSecond + 0.1f)
        << "no jump when reversing";
    // Closing from about 45 degrees is spread over a full second, so some 4.5 degrees remain after
    // 0.9 s. At the opening speed the door would already have shut after half a second.
    Seconds(0.9);
    EXPECT_GT(DegreesBetween(DoorRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), 1.0f)
        << "still closing after 0.9 s";
    Seconds(0.1);
    EXPECT_EQ(DoorRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) << "the newer swing ends last";
    // Further frames make sure that no leftover step of the older swing moves the door again.
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        EXPECT_EQ(DoorRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

TEST_F(DoorOpenerTest, SwingHoldsWhileTheTimeScaleIsZero) {
    MakeDoor();
    MakePlayer(glm::vec3(0.0f));
    Frames(1);
    Tap(Key::F);
    Seconds(0.5);
    const glm::quat held = DoorRotation();
    // Three seconds would be enough to finish the swing several times over if it ran on unscaled
    // time. After the scale is restored, only the remaining half second is needed.
    engine.SetTimeScale(0.0);
    Seconds(3.0);
    EXPECT_EQ(DoorRotation(), held);
    engine.SetTimeScale(1.0);
    Seconds(0.5);
    EXPECT_EQ(DoorRotation(), glm::angleAxis(glm::radians(90.0f), platform::kUp));
}

TEST_F(DoorOpenerTest, OpenTurnsAboutTheAxisBeforeTheClosedPose) {
    struct Case {
        DoorAxis axis;
        glm::vec3 vector;
    };
    const std::vector<Case> cases = {{DoorAxis::X, platform::kRight},
                                     {DoorAxis::Y, platform::kUp},
                                     {DoorAxis::Z, platform::kForward}};
    // A closed pose that does not commute with the hinge turns shows the order of the product.
    const glm::quat closed =
        glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(1, 1, 0)));
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.axis));
        auto& door = MakeDoor(closed);
        door.openAxis = c.axis;
        // An angle other than the 90 degrees seen with an untouched opener proves that the field
        // is used.
        door.openAngle = 70.0f;
        // The closed pose is taken in the first frame. Opening before that would turn the door
        // from a pose not yet recorded.
        Frames(1);
        EXPECT_EQ(door.InitialRotation(), closed);
        door.OpenDoor();
        Seconds(1.0);
        // The turn stands on the left, so it acts in the parent's frame, about the vehicle's axis
        // and not about the door's own tilted one.
        const glm::quat expected = glm::angleAxis(glm::radians(70.0f), c.vector) * closed;
        EXPECT_LT(DegreesBetween(DoorRotation(), expected), 0.01f);
        // The object goes before the next round, because MakeDoor builds another one at the same
        // place and points the hinge member at it.
        door.Object().Destroy();
        Frames(1);
    }
}

TEST_F(DoorOpenerTest, CloseBeforeTheFirstFrameSwingsToTheIdentity) {
    auto& door = MakeDoor(glm::angleAxis(glm::radians(40.0f), platform::kUp));
    // Setting the flag by hand means that the check below can only pass if CloseDoor clears it.
    door.isOpen = true;
    door.CloseDoor();  // before OnStart: no closed pose taken yet
    EXPECT_FALSE(door.isOpen);
    Seconds(1.0);
    EXPECT_TRUE(platform::IsFinite(DoorRotation()));
    // The hinge started at 40 degrees, yet it ends at the identity: without a recorded pose, that
    // is what closing aims for.
    EXPECT_EQ(DoorRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(DoorOpenerTest, CloseOnAnInactiveVehicleEndsClosedAtOnceWithoutAWarning) {
    auto& door = MakeDoor();
    Frames(1);
    door.OpenDoor();
    Seconds(1.0);
    // An inactive object cannot carry a swing over several frames, so closing has to put the door
    // on its closed pose within the call. No time passes before the checks for that reason.
    door.Object().SetActive(false);
    door.CloseDoor();  // as the shared opener is closed after its vehicle has left
    EXPECT_FALSE(door.isOpen);
    EXPECT_EQ(DoorRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(engine.GetLog().Count(platform::LogLevel::Warning), 0u);
}

TEST_F(DoorOpenerTest, WithoutDoorOrGuidesTheFlagStillFollowsAndEachSkippedStepWarns) {
    auto& object = Make("Bare", glm::vec3(0.0f));
    AddVolume(object);
    auto& door = object.AddBehaviour<DoorOpener>();
    MakePlayer(glm::vec3(0.0f));
    Frames(1);
    Tap(Key::F);
    EXPECT_TRUE(door.isOpen);
    Tap(Key::F);
    EXPECT_FALSE(door.isOpen);
    // Waiting longer than a full swing gives a delayed step time to run into the missing door. The
    // missing references may only cause warnings, and the flag must not depend on them.
    Seconds(1.5);
    const auto warnings = log->Texts(platform::LogLevel::Warning);
    EXPECT_THAT(
        warnings,
        ::testing::Contains("DoorOpener of 'Bare' skips turning the door: doorToOpen is not set"));
    EXPECT_THAT(warnings,
                ::testing::Contains("DoorOpener of 'Bare' skips its sound: audioClip is not set"));
    EXPECT_THAT(warnings, ::testing::Contains(
                              "DoorOpener of 'Bare' skips activating NavGUI: NavGUI is not set"));
    EXPECT_EQ(log->Texts(platform::LogLevel::Error).size(), 0u);
}

TEST_F(DoorOpenerTest, DeactivatedVolumeForgetsThePlayer) {
    auto& door = MakeDoor();
    MakePlayer(glm::vec3(0.0f));
    Frames(1);
    door.Object().SetActive(false);
    // The player leaves while the volume is inactive, so it cannot notice him going. If
    // deactivation did not forget him, the F below would still open the door from 10 units away.
    MovePlayer(glm::vec3(10.0f, 0.0f, 0.0f));
    door.Object().SetActive(true);
    Frames(1);
    Tap(Key::F);
    EXPECT_FALSE(door.isOpen) << "the player left while the volume was away";

    MovePlayer(glm::vec3(0.0f));
    Tap(Key::F);
    EXPECT_TRUE(door.isOpen) << "back inside, the volume notices him again";
}

// Adds nothing to the base fixture: these tests have no door or player and deal only with the
// static lookup.
class SharedDoorOpenerTest : public vehicle_test::VehicleFixture {};

TEST_F(SharedDoorOpenerTest, FirstLookupCreatesANamedOpenerThatEveryLaterLookupReturns) {
    DoorOpener* first = DoorOpener::GetInstanceForVehicle(engine, "vigo-1.1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Object().Name(), "DoorOpener_vigo-1.1");
    // The vehicle name matters only when an opener has to be created. A different name later
    // returns the same object and creates no second one.
    EXPECT_EQ(DoorOpener::GetInstanceForVehicle(engine, "truker"), first);
    EXPECT_EQ(engine.FindByName("DoorOpener_truker"), nullptr);

    first->isOpen = true;
    first->CloseDoor();
    EXPECT_FALSE(first->isOpen) << "a created opener has no door, yet closes";
    Seconds(1.5);
    EXPECT_EQ(log->Texts(platform::LogLevel::Error).size(), 0u);
}

TEST_F(SharedDoorOpenerTest, LookupTakesAnOpenerOfTheSceneAndKeepsItAcrossSceneLoads) {
    engine.RegisterScene("Garage", [](platform::Engine& e) {
        // Two openers are offered and neither matches the requested name, so the result shows that
        // the lookup takes an existing one before it creates its own.
        e.CreateObject("Car").AddBehaviour<DoorOpener>();
        e.CreateObject("Truck").AddBehaviour<DoorOpener>();
    });
    engine.RegisterScene("Empty", [](platform::Engine&) {});
    ASSERT_TRUE(engine.LoadSceneNow("Garage"));
    DoorOpener* shared = DoorOpener::GetInstanceForVehicle(engine, "truker");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->Object().Name(), "Car") << "any opener will do; the name is not used";

    ASSERT_TRUE(engine.LoadSceneNow("Empty"));
    // Only the opener that was looked up survives the load; the other one is unloaded together
    // with its scene.
    EXPECT_NE(engine.FindByName("Car"), nullptr);
    EXPECT_EQ(engine.FindByName("Truck"), nullptr);
    EXPECT_EQ(DoorOpener::GetInstanceForVehicle(engine, "vigo-1.1"), shared);
}

TEST_F(SharedDoorOpenerTest, DestroyedSharedOpenerIsReplaced) {
    DoorOpener* first = DoorOpener::GetInstanceForVehicle(engine, "vigo-1.1");
    first->Object().Destroy();
    // The frame lets the destruction take effect. The lookup must then treat the old reference as
    // absent and name the new opener after the vehicle that asks now.
    Frames(1);
    DoorOpener* second = DoorOpener::GetInstanceForVehicle(engine, "truker");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Object().Name(), "DoorOpener_truker");
}

}  // namespace
