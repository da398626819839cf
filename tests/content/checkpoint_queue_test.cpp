// The checkpoints of "GameplayFinal 1": what each day holds, and a whole day of accepted vehicles
// crossing the counted line until the way to the end of the day shows.

#include "content/checkpoint_queue.hpp"

#include <string>

#include <gtest/gtest.h>

#include "ads/ad_constants.hpp"
#include "app/app_config.hpp"
#include "app/app_options.hpp"
#include "app/platform_setup.hpp"
#include "content/gameplay_scene.hpp"
#include "content/scenes.hpp"
#include "game/checkpoint/change_player_position.hpp"
#include "game/checkpoint/character_exit.hpp"
#include "game/checkpoint/trigger_play_animator.hpp"
#include "game/session/dayhandler.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/input/input.hpp"
#include "platform/packages/path_mover.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/click.hpp"
#include "tests/content/gameplay_fixture.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

// Runs the gameplay scene at a step of 1/30 second. The frame budget in the whole-day test counts
// on this: 15 * 30 frames are 15 seconds, so a change of step changes how long that test waits.
class Checkpoints : public testing_support::GameplayFixture {
  protected:
    Checkpoints() : GameplayFixture(1.0 / 30.0) {}

    // Tests count days from zero while the scene's objects count from one: Day(0) is "Days/Day1".
    static std::string Day(int index) { return "Days/Day" + std::to_string(index + 1); }
    // Finds the queue on the lever's handle of a day. A missing handle and a handle without the
    // behaviour both give null, which the first test asserts against for every day before the
    // others rely on it.
    game::TriggerPlayAnimator* Queue(int day) const {
        auto* handle = engine.FindByPath(Day(day) + "/Checkpoint/Lever/HandleTrigger");
        return handle ? handle->GetBehaviour<game::TriggerPlayAnimator>() : nullptr;
    }
};

TEST_F(Checkpoints, EveryDayHasItsLeverBarrierPointsQueueAndControls) {
    for (int day = 0; day < content::kDayCount; ++day) {
        SCOPED_TRACE(Day(day));
        auto* queue = Queue(day);
        ASSERT_NE(queue, nullptr);
        const auto* zone = queue->Object().GetBehaviour<platform::Collider>();
        ASSERT_NE(zone, nullptr);
        EXPECT_TRUE(zone->IsTrigger());
        EXPECT_TRUE(std::holds_alternative<platform::BoxShape>(zone->Shape()));
        // The queue refers to its own object as the handle trigger, and the reject button's escort
        // further down must refer to that same object.
        EXPECT_EQ(queue->handleTrigger.Get(), &queue->Object());
        ASSERT_TRUE(queue->animator);
        EXPECT_TRUE(queue->animator->HasParameter("Pull"));
        ASSERT_TRUE(queue->Barrier);
        // The animator has to sit on the barrier object itself, since it is looked up there and
        // not among its children.
        const auto* barrier = queue->Barrier->GetBehaviour<platform::Animator>();
        ASSERT_NE(barrier, nullptr);
        EXPECT_TRUE(barrier->HasParameter("open"));
        EXPECT_TRUE(barrier->HasParameter("close"));
        EXPECT_TRUE(queue->endPoint);
        EXPECT_TRUE(queue->approvedEndPoint);
        EXPECT_TRUE(queue->audio);
        EXPECT_FALSE(queue->audioClip.empty());

        // Six vehicles, the truck among the cars, each with its body, occupant and way back.
        ASSERT_GE(queue->VehicleCount(), content::kQueueLength);
        // The three lists run in parallel: entry i of the bodies and of the occupants belongs to
        // vehicle i. Their sizes are compared first because the loop below uses one index for all
        // of them.
        EXPECT_EQ(queue->carRigidbody.size(), queue->vehiclesToDeactivate.size());
        EXPECT_EQ(queue->characterExits.size(), queue->vehiclesToDeactivate.size());
        int trucks = 0;
        for (std::size_t i = 0; i < queue->vehiclesToDeactivate.size(); ++i) {
            auto* vehicle = queue->vehiclesToDeactivate[i].Get();
            ASSERT_NE(vehicle, nullptr);
            // The comparison adds 0 or 1, so the sum after the loop is the number of trucks. The
            // name must be spelled exactly as the scene spells it.
            trucks += vehicle->Name() == "truker";
            EXPECT_EQ(vehicle->Tag(), "Car");
            // Matching the body against the vehicle's own one catches lists of equal length whose
            // entries are in a different order.
            EXPECT_EQ(queue->carRigidbody[i].Get(), vehicle->GetBehaviour<platform::RigidBody>());
            EXPECT_TRUE(queue->carRigidbody[i]->IsKinematic());
            ASSERT_TRUE(queue->characterExits[i]);
            EXPECT_TRUE(queue->characterExits[i]->character);
            const auto* mover = vehicle->GetBehaviour<platform::PathMover>();
            ASSERT_NE(mover, nullptr);
            // The mover must start disabled, or the vehicle would set off along its waypoints as
            // soon as the day is shown. Two waypoints are the least that make a way from one place
            // to another.
            EXPECT_FALSE(mover->Enabled());
            EXPECT_GE(mover->waypoints.size(), 2u);
        }
        EXPECT_EQ(trucks, 1);
        // The scenarios are visited by address, so each pass tests the queue's own reference and
        // an unbound one stops the test before it is followed.
        for (const auto* scenario :
             {&queue->ExitScenario2, &queue->ExitScenario3, &queue->ExitScenario4}) {
            ASSERT_TRUE(*scenario);
            const auto* occupant = (*scenario)->GetBehaviour<game::CharacterExit>();
            ASSERT_NE(occupant, nullptr);
            EXPECT_FALSE(occupant->Enabled());
        }

        const std::string controls = Day(day) + "/" + std::string(content::kCheckpointControls);
        auto* accept = engine.FindByPath(controls + "/Accept");
        ASSERT_NE(accept, nullptr);
        // The queue's accept, then the cash verdict of the decision.
        EXPECT_EQ(accept->GetBehaviour<platform::Button>()->onClick.SceneActionCount(), 2u);
        auto* reject = engine.FindByPath(controls + "/Reject");
        ASSERT_NE(reject, nullptr);
        const auto* escort = reject->GetBehaviour<game::changePlayerPosition>();
        ASSERT_NE(escort, nullptr);
        EXPECT_EQ(escort->player.Get(), engine.FindByPath("Officer"));
        EXPECT_TRUE(escort->target);
        EXPECT_TRUE(escort->demoCharacter);
        EXPECT_FALSE(escort->demoCharacter->ActiveSelf());
        EXPECT_EQ(escort->handleTrigger.Get(), &queue->Object());
    }
}

TEST_F(Checkpoints, OnlyTheFirstDayIsLaidOutAtTheStartAndTheOfficerStandsAtTheLever) {
    EXPECT_TRUE(engine.FindByPath(Day(0))->ActiveSelf());
    for (int day = 1; day < content::kDayCount; ++day)
        EXPECT_FALSE(engine.FindByPath(Day(day))->ActiveSelf()) << Day(day);
    // Every day has a queue but there is one static instance, so with the other days inactive it
    // has to be the first day's.
    EXPECT_EQ(game::TriggerPlayAnimator::instance.Get(), Queue(0));
    EXPECT_TRUE(Queue(0)->IsPlayerInside());
    EXPECT_EQ(Errors(), 0u);
}

// Nothing in the queue sets "Pull" or "open" back: the controllers' own states do.
TEST_F(Checkpoints, TheLeverAndTheBarrierReturnByThemselves) {
    // The test pulls the lever once and then just lets time pass, reading the animators' states on
    // the way. Only after the full cycle does it accept the vehicle and pull again, which shows
    // that no parameter was left set.
    auto* queue = Queue(0);
    auto* lever = queue->animator.Get();
    auto* barrier = queue->Barrier->GetBehaviour<platform::Animator>();
    auto* input = engine.GetSystem<platform::Input>();
    // The key goes down and up before a frame is run, so the pull has to be noticed from the press
    // itself and not from the key being held.
    input->Press(platform::Key::F);
    input->Release(platform::Key::F);
    Frames(2);
    EXPECT_EQ(lever->CurrentStateName(), "Pulled");
    EXPECT_EQ(barrier->CurrentStateName(), "Raising");
    Run(1.5);
    EXPECT_EQ(lever->CurrentStateName(), "Idle");
    EXPECT_FALSE(lever->GetBool("Pull"));
    EXPECT_EQ(barrier->CurrentStateName(), "Up");
    EXPECT_FALSE(barrier->GetBool("open"));
    // With the 1.5 seconds before, the barrier is looked at about 12.5 seconds after the pull, by
    // when it has to have come down and cleared "close" too.
    Run(11.0);
    EXPECT_EQ(barrier->CurrentStateName(), "Closed");
    EXPECT_FALSE(barrier->GetBool("close"));
    // The next pull swings them again.
    ASSERT_TRUE(platform::Click(engine, *engine.FindByPath(Day(0) + "/CheckpointControls/Accept"))
                    .Clicked());
    // Time for the accepted vehicle to leave, so that the second pull meets a queue ready for it.
    Run(2.5);
    input->Press(platform::Key::F);
    input->Release(platform::Key::F);
    Frames(2);
    EXPECT_EQ(lever->CurrentStateName(), "Pulled");
    EXPECT_EQ(barrier->CurrentStateName(), "Raising");
}

// Repeats one cycle for each vehicle: pull the lever, wait for the vehicle to reach the stop
// point, accept it, and let it drive over the line. Each step needs the one before, which is why
// the steps are asserted and not just expected.
TEST_F(Checkpoints, AWholeDayOfAcceptedVehiclesCrossesTheLineAndTheArrowShows) {
    auto* queue = Queue(0);
    auto* input = engine.GetSystem<platform::Input>();
    auto* counter = engine.FindByPath("CarLine")->GetBehaviour<game::dayhandler>();
    auto* arrow = engine.FindByPath("Arrow");
    auto* accept = engine.FindByPath(Day(0) + "/CheckpointControls/Accept");
    ASSERT_FALSE(arrow->ActiveSelf());
    for (int vehicle = 0; vehicle < queue->VehicleCount(); ++vehicle) {
        SCOPED_TRACE(vehicle);
        // Nothing in this test moves the officer, so the lever's zone must still count the player
        // as inside at the start of every round.
        ASSERT_TRUE(queue->IsPlayerInside());
        input->Press(platform::Key::F);
        input->Release(platform::Key::F);
        Frames(1);
        // Waits at most 15 seconds and stops as soon as the vehicle arrives. The loop also ends
        // when time runs out, so the assertion after it tells the two apart.
        for (int frame = 0; frame < 15 * 30 && !queue->HasReachedEndpoint(); ++frame)
            Frames(1);
        ASSERT_TRUE(queue->HasReachedEndpoint());
        ASSERT_TRUE(platform::Click(engine, *accept).Clicked());
        Run(2.2);
        EXPECT_FALSE(queue->vehiclesToDeactivate[vehicle]->ActiveSelf());
        // One vehicle over the line is one count, the truck of several boxes too.
        EXPECT_EQ(counter->crossedCars, vehicle + 1);
        // The arrow must appear exactly when the count reaches requiredCars and stay: were that 3,
        // it would be hidden after vehicles 1 and 2 and shown from vehicle 3 on.
        EXPECT_EQ(arrow->ActiveSelf(), vehicle + 1 >= counter->requiredCars);
    }
    // After the last vehicle the index stands one past the end of the list, so it equals the count
    // and must not be used to look up a vehicle.
    EXPECT_EQ(queue->CurrentCarIndex(), queue->VehicleCount());
    EXPECT_TRUE(arrow->ActiveSelf());
    EXPECT_TRUE(log->Contains("All vehicles have been deactivated."));
    EXPECT_EQ(Errors(), 0u);
}

}  // namespace
