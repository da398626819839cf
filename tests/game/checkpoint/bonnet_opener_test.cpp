/*
 * Drives a bonnet opener with key presses and simulated time, then checks its open flag, the
 * trigger's active state, the bonnet's rotation and the sound count. MakeBonnet builds the car;
 * each test then adds the player and runs one frame before the first F. A swing takes one second,
 * so checks at 0.9 s and 0.1 s later pin down its end.
 */
#include "game/checkpoint/bonnet_opener.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/audio_source.hpp"
#include "platform/engine/math.hpp"
#include "tests/game/checkpoint/vehicle_fixture.hpp"

namespace {

using game::BonnetOpener;
using vehicle_test::Key;
using vehicle_test::SceneObject;

class BonnetOpenerTest : public vehicle_test::VehicleFixture {
  protected:
    // A bonnet opened from a trigger volume on `volumeOnTrigger ? BonnetTrigger : the car`.
    BonnetOpener& MakeBonnet(bool volumeOnTrigger = false) {
        // The batch stays open until the function returns, so it spans every field assignment
        // below.
        auto batch = engine.BeginBatch();
        auto& car = Make("Car", glm::vec3(0.0f));
        bonnet = &Make("Bonnet", glm::vec3(0.0f, 1.0f, 1.5f), &car);
        trigger = &Make("BonnetTrigger", glm::vec3(0.0f), &car);
        SceneObject& holder = volumeOnTrigger ? *trigger : car;
        AddVolume(holder);
        auto& opener = holder.AddBehaviour<BonnetOpener>();
        opener.bonnetToOpen = bonnet;
        opener.openAngle = -60.0f;
        opener.audio = &car.AddBehaviour<platform::AudioSource>();
        opener.audioClip = "bonnet_open";
        opener.BonnetTrigger = trigger;
        return opener;
    }

    SceneObject* bonnet = nullptr;
    SceneObject* trigger = nullptr;
};

TEST_F(BonnetOpenerTest, OpensAboutXWithItsSoundAndDeactivatesTheTriggerAtTheEndOfEachSwing) {
    auto& opener = MakeBonnet();
    MakePlayer(glm::vec3(0.0f));
    Frames(1);
    Tap(Key::F);
    EXPECT_TRUE(opener.IsOpen());
    EXPECT_EQ(Played("bonnet_open"), 1u);
    Seconds(0.9);
    EXPECT_TRUE(trigger->ActiveSelf()) << "only at the end of the swing";
    Seconds(0.1);
    EXPECT_FALSE(trigger->ActiveSelf());
    EXPECT_EQ(bonnet->GetTransform().LocalRotation(),
              glm::angleAxis(glm::radians(-60.0f), platform::kRight));

    // The opening swing left the trigger inactive; it is switched on again so that the closing
    // swing has something to deactivate.
    trigger->SetActive(true);
    Tap(Key::F);
    EXPECT_FALSE(opener.IsOpen());
    Seconds(0.9);
    EXPECT_TRUE(trigger->ActiveSelf());
    Seconds(0.1);
    EXPECT_FALSE(trigger->ActiveSelf()) << "closing ends the same way";
    EXPECT_EQ(bonnet->GetTransform().LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Played("bonnet_open"), 1u) << "closing plays no sound";
}

TEST_F(BonnetOpenerTest, WithItsVolumeOnTheTriggerTheBonnetStaysOpenForGood) {
    // The volume and the opener now sit on the object that the end of the swing deactivates, so
    // the second F has nothing left to act on.
    auto& opener = MakeBonnet(true);
    MakePlayer(glm::vec3(0.0f));
    Frames(1);
    Tap(Key::F);
    Seconds(1.0);
    ASSERT_FALSE(trigger->ActiveInHierarchy());
    Tap(Key::F);
    Seconds(1.0);
    EXPECT_TRUE(opener.IsOpen());
    EXPECT_EQ(bonnet->GetTransform().LocalRotation(),
              glm::angleAxis(glm::radians(-60.0f), platform::kRight));
}

TEST_F(BonnetOpenerTest, WithoutABonnetTheSwingStillTakesItsSecondAndEnds) {
    auto& opener = MakeBonnet();
    // Only the rotation depends on this reference: the flag, the one-second wait and the trigger's
    // deactivation must still happen.
    opener.bonnetToOpen = nullptr;
    MakePlayer(glm::vec3(0.0f));
    Frames(1);
    Tap(Key::F);
    EXPECT_TRUE(opener.IsOpen());
    Seconds(1.0);
    EXPECT_FALSE(trigger->ActiveSelf());
    EXPECT_THAT(log->Texts(platform::LogLevel::Warning),
                ::testing::Contains(
                    "BonnetOpener of 'Car' skips turning the bonnet: bonnetToOpen is not set"));
}

}  // namespace
