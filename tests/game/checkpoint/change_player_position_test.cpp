/*
 * Checks one control action that moves the player to a post, activates a demo character and passes
 * a reject on to the queue. The fixture first lets a vehicle arrive, because the reject acts on
 * the queue's current occupant. A scheduled DisappearInvoke is the sign that the reject went
 * through, so the failing cases check that it is not scheduled.
 */
#include "game/checkpoint/change_player_position.hpp"

#include <gtest/gtest.h>

#include "tests/game/checkpoint/queue_fixture.hpp"

namespace {

class ChangePlayerPosition : public queue_test::QueueFixture {
  protected:
    ChangePlayerPosition() {
        spot = &Make("Post", {-8.0f, 0.0f, 4.0f});
        demo = &Make("DemoCharacter", {-7.0f, 0.0f, 4.0f});
        // Starts inactive so that a later active state can only come from the action under test.
        demo->SetActive(false);
        control = &Make("RejectControl", {}).AddBehaviour<game::changePlayerPosition>();
        control->player = player;
        control->target = spot;
        control->demoCharacter = demo;
        control->handleTrigger = handle;
        Frames(1);
        PullAndArrive();
        // The player walked over to the vehicle meanwhile.
        player->GetTransform().SetPosition({-2.0f, 0.0f, -1.0f});
    }

    platform::SceneObject* spot = nullptr;
    platform::SceneObject* demo = nullptr;
    game::changePlayerPosition* control = nullptr;
};

TEST_F(ChangePlayerPosition, MovesThePlayerShowsTheDemoCharacterAndRejects) {
    // Called by name here, which also proves the method is registered under that string; the other
    // tests call it directly.
    ASSERT_TRUE(control->Invoke("ChangePlayerPosition"));
    EXPECT_EQ(player->GetTransform().Position(), spot->GetTransform().Position());
    EXPECT_TRUE(demo->ActiveSelf());
    EXPECT_TRUE(vehicles[0].mover->Enabled());
    EXPECT_TRUE(queue->IsScheduled("DisappearInvoke"));
    EXPECT_EQ(CloudNames().back(), "Rejected_Car_Documents");
}

TEST_F(ChangePlayerPosition, MovesThePlayerAndShowsTheDemoCharacterWhenTheRejectFindsNoOccupant) {
    // With no exits the reject stops at its bounds message, yet the move and the demo character
    // must still happen.
    queue->characterExits.clear();
    control->ChangePlayerPosition();
    EXPECT_EQ(player->GetTransform().Position(), spot->GetTransform().Position());
    EXPECT_TRUE(demo->ActiveSelf());
    EXPECT_TRUE(log->Contains("Index out of bounds for characterExits array."));
    EXPECT_FALSE(queue->IsScheduled("DisappearInvoke"));
}

TEST_F(ChangePlayerPosition, EachStepIsDoneWhateverAnEarlierOneLacks) {
    control->target = nullptr;
    control->handleTrigger = nullptr;
    control->ChangePlayerPosition();
    EXPECT_TRUE(demo->ActiveSelf());
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "skips moving the player: target is not set"));
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "skips the reject: handleTrigger is not set"));
    EXPECT_FALSE(queue->IsScheduled("DisappearInvoke"));
    EXPECT_EQ(Errors(), 0u);
}

}  // namespace
