/*
 * Checks a booth door that opens when a usable object enters the booth's volume and shuts when one
 * leaves. The controller only sets a target rotation on these events and eases the door towards it
 * frame by frame, so the tests look at the target and the actual rotation separately. Angles
 * between rotations are compared in degrees, with wide limits during the movement and narrow ones
 * once it has had time to settle.
 */
#include "game/checkpoint/door_controller.hpp"

#include <gtest/gtest.h>

#include "platform/engine/math.hpp"
#include "tests/game/checkpoint/vehicle_fixture.hpp"

namespace {

using game::DoorController;
using vehicle_test::DegreesBetween;
using vehicle_test::SceneObject;

class DoorControllerTest : public vehicle_test::VehicleFixture {
  protected:
    // A booth door leaning 30 degrees about x, so its own y axis is not the world's.
    DoorController& MakeDoor() {
        auto batch = engine.BeginBatch();
        auto& booth = Make("Booth", glm::vec3(0.0f));
        AddVolume(booth);
        door = &Make("Door", glm::vec3(1.0f, 0.0f, 0.0f), &booth);
        door->GetTransform().SetLocalRotation(closed);
        auto& controller = booth.AddBehaviour<DoorController>();
        controller.doorTransform = door;
        return controller;
    }
    glm::quat Rotation() const { return door->GetTransform().Rotation(); }

    const glm::quat closed = glm::angleAxis(glm::radians(30.0f), platform::kRight);
    // With the turn on the right it is applied in the door's own leaning frame; the other order
    // would swing it about the world's y axis. This member reads closed, so it must stay declared
    // after it.
    const glm::quat open = closed * glm::angleAxis(glm::radians(90.0f), platform::kUp);
    SceneObject* door = nullptr;
};

TEST_F(DoorControllerTest, UsableObjectOpensTheDoorAboutItsOwnYAxisAndItEasesThere) {
    auto& controller = MakeDoor();
    Frames(1);
    MakeMover("Crate", "Usable", glm::vec3(0.0f));
    Frames(1);
    ASSERT_TRUE(controller.IsOpen());
    EXPECT_LT(DegreesBetween(controller.TargetRotation(), open), 0.01f);
    const glm::vec3 ownUp = closed * platform::kUp;
    Frames(1);
    const float afterOneFrame = DegreesBetween(Rotation(), open);
    // The full way is 90 degrees. More than 80 left after one frame rules out a jump, which would
    // leave about 0.
    EXPECT_GT(afterOneFrame, 80.0f) << "it eases, it does not snap";
    Seconds(3.0);
    EXPECT_LT(DegreesBetween(Rotation(), open), 0.5f);
    // A turn about an axis leaves that axis where it is, so the door's own up direction must be
    // the same as when it was shut.
    EXPECT_LT(glm::length(Rotation() * platform::kUp - ownUp), 0.01f) << "turned about its own y";
}

TEST_F(DoorControllerTest, ThePlayerDoesNotOpenIt) {
    auto& controller = MakeDoor();
    MakePlayer(glm::vec3(0.0f));
    Seconds(1.0);
    EXPECT_FALSE(controller.IsOpen());
    EXPECT_LT(DegreesBetween(Rotation(), closed), 0.01f);
}

TEST_F(DoorControllerTest, ShutsWhenTheFirstUsableObjectLeavesThoughAnotherIsStillInside) {
    auto& controller = MakeDoor();
    auto& crate = MakeMover("Crate", "Usable", glm::vec3(0.0f));
    // The box stays inside for the whole test. The door shuts anyway, so the controller does not
    // wait for the volume to be empty.
    MakeMover("Box", "Usable", glm::vec3(0.5f, 0.0f, 0.0f));
    Seconds(2.0);
    ASSERT_TRUE(controller.IsOpen());
    crate.GetTransform().SetPosition(glm::vec3(20.0f, 0.0f, 0.0f));
    Frames(1);
    EXPECT_FALSE(controller.IsOpen());
    Seconds(3.0);
    EXPECT_LT(DegreesBetween(Rotation(), closed), 0.5f);
}

TEST_F(DoorControllerTest, StepsBeyondTheTargetAreClampedAndNegativeSpeedsHold) {
    auto& controller = MakeDoor();
    // At this speed one frame's step would go far past the target. Unclamped, the interpolation
    // would overshoot instead of landing on the open pose.
    controller.openSpeed = 1000.0f;
    MakeMover("Crate", "Usable", glm::vec3(0.0f));
    Frames(2);
    EXPECT_LT(DegreesBetween(Rotation(), open), 0.01f) << "one frame's factor is clamped to 1";
    EXPECT_TRUE(platform::IsFinite(Rotation()));

    // Once the crate leaves, the target is the closed pose. A negative speed must hold the door
    // where it is and not drive it away from that target.
    controller.openSpeed = -3.0f;
    engine.FindByName("Crate")->GetTransform().SetPosition(glm::vec3(20.0f, 0.0f, 0.0f));
    Seconds(1.0);
    EXPECT_LT(DegreesBetween(Rotation(), open), 0.01f);
}

}  // namespace
