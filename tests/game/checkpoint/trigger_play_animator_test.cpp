#include "game/checkpoint/trigger_play_animator.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/checkpoint/queue_fixture.hpp"

namespace {

using queue_test::QueueFixture;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;

class Queue : public QueueFixture {
  protected:
    Queue() { Frames(1); }  // the player's stay in the lever's volume begins

    // The road of a vehicle as the trace tells it: analytics events ("event: NAME") and the log
    // lines of the queue and of the occupants ("LEVEL: TEXT"), in order.
    std::vector<std::string> Road() const {
        std::vector<std::string> road;
        for (const auto& record : TraceRecords()) {
            if (record["kind"] == "analytics") {
                road.push_back("event: " + record["name"].get<std::string>());
                continue;
            }
            if (record["kind"] != "log")
                continue;
            const auto text = record["text"].get<std::string>();
            // The queue's lines and its occupants'; the ad controller's start-up says more.
            bool ours = false;
            for (const char* part : {"trigger zone", "Current_", "Vehicle '", "Driver '"})
                ours = ours || text.find(part) != std::string::npos;
            if (!ours)
                continue;
            road.push_back(record["level"].get<std::string>() + ": " + text);
        }
        return road;
    }
};

// --- The pull and the approach
// ----------------------------------------------------------------------

TEST_F(Queue, APullCallsTheHeadVehicleUpAndOpensTheBarrier) {
    ASSERT_TRUE(queue->IsPlayerInside());
    Pull();
    EXPECT_TRUE(queue->IsMoving());
    EXPECT_EQ(Played("lever_pull"), 1u);
    EXPECT_TRUE(leverAnimator->Enabled());
    EXPECT_TRUE(leverAnimator->GetBool("Pull"));
    const auto* barrierAnimator = barrier->GetBehaviour<platform::Animator>();
    EXPECT_TRUE(barrierAnimator->GetBool("open"));
    EXPECT_FALSE(barrierAnimator->GetBool("close"));
    // Day 2, car 0: the digit 1 follows every number.
    EXPECT_THAT(CloudNames(), Contains("Current Day_21_Pulled Lever_01"));
    EXPECT_TRUE(log->Contains("Current_Day_is____21"));
    EXPECT_TRUE(log->Contains("Current_Car_is____01"));
    // The volume turns solid while the vehicle approaches, which ends the player's stay in it.
    EXPECT_FALSE(zone->IsTrigger());
    Frames(1);
    EXPECT_FALSE(queue->IsPlayerInside());
    EXPECT_TRUE(log->Contains("Player exited trigger zone."));
}

TEST_F(Queue, OnlyThePlayerInTheVolumeCanPull) {
    player->GetTransform().SetPosition(kLever + glm::vec3(20.0f, 0.0f, 0.0f));
    Frames(2);
    ASSERT_FALSE(queue->IsPlayerInside());
    Pull();
    EXPECT_FALSE(queue->IsMoving());

    // A vehicle in the volume is no player.
    player->SetTag("Car");
    player->GetTransform().SetPosition(kLever);
    Frames(2);
    Pull();
    EXPECT_FALSE(queue->IsMoving());
    EXPECT_EQ(Played("lever_pull"), 0u);
}

TEST_F(Queue, ThePullIsIgnoredWhileAVehicleApproachesAndLeavingTheVolumeDoesNotStopIt) {
    SeparateHandleBox();  // the player stays in the lever's volume
    Pull();
    Seconds(0.5);
    ASSERT_TRUE(queue->IsPlayerInside());
    Pull();
    EXPECT_EQ(Played("lever_pull"), 1u);
    // Out of the volume again: the vehicle drives on all the same.
    player->GetTransform().SetPosition(kLever + glm::vec3(20.0f, 0.0f, 0.0f));
    Seconds(2.0);
    EXPECT_TRUE(queue->HasReachedEndpoint());
    EXPECT_EQ(queue->CurrentCarIndex(), 0);
}

TEST_F(Queue, TheArrivedVehicleRestsKinematicAndTheLeverStops) {
    PullAndArrive();
    ASSERT_TRUE(queue->HasReachedEndpoint());
    const auto& head = vehicles[0];
    EXPECT_FALSE(queue->IsMoving());
    EXPECT_TRUE(head.body->IsKinematic());
    EXPECT_EQ(head.body->Velocity(), glm::vec3(0.0f));
    EXPECT_FALSE(leverAnimator->Enabled());
    EXPECT_LE(glm::distance(head.Position(), kStop), queue->stoppingDistance);
    // The rest of the queue stays where it was.
    EXPECT_EQ(vehicles[1].Position().z, -16.0f);
    EXPECT_TRUE(log->Contains("Vehicle 'Vehicle1' waits at the checkpoint"));
}

struct ApproachCase {
    int framesPerSecond;
    float distance;  // from the stop point
};

void PrintTo(const ApproachCase& c, std::ostream* os) {
    *os << c.framesPerSecond << " fps, " << c.distance << " units";
}

class Approach : public QueueFixture, public ::testing::WithParamInterface<ApproachCase> {};

// At any frame rate the vehicle comes straight up to the stop point and stops there: a step that
// would carry it past the point is cut short. (10.12 units at 20 frames a second used to swing to
// and fro 0.12 and 0.13 units around the point for good.)
TEST_P(Approach, ArrivesWithoutSwingingBackAndForth) {
    const auto [fps, distance] = GetParam();
    engine.SetFrameTime(1.0 / fps);
    auto& head = vehicles[0];
    head.root->GetTransform().SetPosition(kStop - glm::vec3(0.0f, 0.0f, distance));
    Frames(1);
    Pull();
    float lastZ = head.Position().z;
    bool swung = false;
    int frames = 0;
    const int limit = static_cast<int>((distance / queue->movementSpeed + 1.0f) * fps);
    while (!queue->HasReachedEndpoint() && frames < limit) {
        Frames(1);
        ++frames;
        const float z = head.Position().z;
        swung = swung || z < lastZ - 1e-5f || z > kStop.z + 1e-4f;
        lastZ = z;
    }
    EXPECT_TRUE(queue->HasReachedEndpoint()) << "after " << frames << " frames";
    Frames(2);  // the physics step that takes the last move
    EXPECT_FALSE(swung);
    EXPECT_LE(glm::distance(head.Position(), kStop), queue->stoppingDistance);
    // About distance / speed seconds (2 s for 10 units), give or take a frame or two.
    EXPECT_NEAR(static_cast<double>(frames) / fps, distance / queue->movementSpeed, 3.0 / fps);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, Approach,
                         ::testing::Values(ApproachCase{20, 10.0f}, ApproachCase{20, 10.12f},
                                           ApproachCase{30, 10.0f}, ApproachCase{30, 7.33f},
                                           ApproachCase{60, 10.0f}, ApproachCase{60, 10.12f}),
                         [](const auto& info) {
                             return std::to_string(info.param.framesPerSecond) + "fps_" +
                                    std::to_string(static_cast<int>(info.param.distance * 100));
                         });

// --- The road of one vehicle
// ------------------------------------------------------------------------

TEST_F(Queue, TheRoadOfOneVehicleFromThePullToTheNextPull) {
    PullAndArrive();
    const double acceptedAt = engine.GetTime().time;
    queue->MoveToNextPoint();
    EXPECT_FALSE(vehicles[0].body->IsKinematic());
    EXPECT_FALSE(vehicles[0].driver->ActiveSelf());  // re-boarded: out of sight
    Seconds(1.9);
    EXPECT_TRUE(Active(vehicles[0]));
    // Exactly 2 s after the accept (the drive's first step is taken at once) it is at the end
    // point and gone in the same step.
    while (Active(vehicles[0]))
        Frames(1);
    EXPECT_NEAR(engine.GetTime().time - acceptedAt, 2.0, 1.5 / kFramesPerSecond);
    // Dynamic on its way, it sinks a little between the steps that place it.
    EXPECT_EQ(vehicles[0].body->Position().x, kApproved.x);
    EXPECT_EQ(vehicles[0].body->Position().z, kApproved.z);
    EXPECT_EQ(queue->CurrentCarIndex(), 1);
    EXPECT_FALSE(queue->HasReachedEndpoint());
    EXPECT_TRUE(zone->IsTrigger());
    // The next vehicle waits for the next pull.
    Seconds(1.0);
    EXPECT_EQ(vehicles[1].Position().z, -16.0f);
    ASSERT_TRUE(queue->IsPlayerInside());  // the volume is a trigger again
    PullAndArrive();
    EXPECT_LE(glm::distance(vehicles[1].Position(), kStop), queue->stoppingDistance);

    EXPECT_THAT(Road(), ElementsAreArray(std::vector<std::string>{
                            "info: Player entered trigger zone.",
                            "event: Current Day_21_Pulled Lever_01",
                            "info: Current_Day_is____21",
                            "info: Current_Car_is____01",
                            "info: Player exited trigger zone.",
                            "info: Vehicle 'Vehicle1' waits at the checkpoint",
                            "event: Accepted_Car_Documents",
                            "info: Driver 'Vehicle1/Driver' is back in the vehicle",
                            "info: Vehicle 'Vehicle1' is accepted and drives on",
                            "event: Car_Disappear0",
                            "info: Vehicle 'Vehicle1' leaves the queue",
                            "info: Player entered trigger zone.",
                            "event: Current Day_21_Pulled Lever_11",
                            "info: Current_Day_is____21",
                            "info: Current_Car_is____11",
                            "info: Player exited trigger zone.",
                            "info: Vehicle 'Vehicle2' waits at the checkpoint",
                        }));
    EXPECT_THAT(shownAds, IsEmpty());  // the switches are off
}

TEST_F(Queue, TheLastVehicleLeavingReportsThatAllHaveGone) {
    for (int i = 0; i < 3; ++i) {
        PullAndArrive();
        queue->MoveToNextPoint();
        Seconds(2.1);
        ReenterZone();
    }
    EXPECT_EQ(queue->CurrentCarIndex(), 3);
    const auto names = CloudNames();
    EXPECT_THAT(names, Contains("All_Vehicles_Deactivated"));
    EXPECT_EQ(std::count(names.begin(), names.end(), "All_Vehicles_Deactivated"), 1);
    EXPECT_EQ(names.back(), "All_Vehicles_Deactivated");
    EXPECT_TRUE(log->Contains("All vehicles have been deactivated."));
    for (const auto& v : vehicles)
        EXPECT_FALSE(Active(v));
}

TEST_F(Queue, TheExitScenariosAreEnabledAsTheFirstThreeVehiclesLeave) {
    auto enabled = [this] {
        std::vector<bool> states;
        for (auto* scenario : scenarios)
            states.push_back(scenario->GetBehaviour<game::CharacterExit>()->Enabled());
        return states;
    };
    AddVehicle(kStop - glm::vec3(0.0f, 0.0f, 40.0f));
    const std::vector<std::vector<bool>> expected = {
        {true, false, false}, {true, true, false}, {true, true, true}, {true, true, true}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        PullAndArrive(20.0);
        queue->MoveToNextPoint();
        Seconds(2.1);
        EXPECT_EQ(enabled(), expected[i]) << "after vehicle " << i;
        ReenterZone();
    }
}

// --- Reject
// -----------------------------------------------------------------------------------------

TEST_F(Queue, ARejectedVehicleTurnsBackKinematicAndLeavesTenSecondsLater) {
    PullAndArrive();
    const glm::vec3 atStop = vehicles[0].Position();
    queue->TakeTurnAndGoBack();
    EXPECT_THAT(CloudNames(), Contains("Rejected_Car_Documents"));
    EXPECT_FALSE(vehicles[0].driver->ActiveSelf());
    EXPECT_TRUE(vehicles[0].mover->Enabled());
    EXPECT_TRUE(zone->IsTrigger());
    EXPECT_FALSE(queue->HasReachedEndpoint());
    EXPECT_TRUE(queue->IsScheduled("DisappearInvoke"));

    Seconds(3.0);
    // Still kinematic, driven by its path mover into the other lane and back.
    EXPECT_TRUE(vehicles[0].body->IsKinematic());
    EXPECT_GT(glm::distance(vehicles[0].Position(), atStop), 5.0f);
    EXPECT_LT(vehicles[0].Position().x, -2.0f);
    Seconds(6.9);
    EXPECT_TRUE(Active(vehicles[0]));
    Seconds(0.2);
    EXPECT_FALSE(Active(vehicles[0]));
    EXPECT_EQ(queue->CurrentCarIndex(), 1);
    EXPECT_THAT(CloudNames(), Contains("Car_Disappear0"));
    EXPECT_THAT(shownAds, IsEmpty());
}

TEST_F(Queue, ARejectedVehicleWaitsForScaledTime) {
    PullAndArrive();
    queue->TakeTurnAndGoBack();
    Seconds(5.0);
    engine.SetTimeScale(0.0);
    Seconds(20.0);
    EXPECT_TRUE(Active(vehicles[0]));
    engine.SetTimeScale(1.0);
    Seconds(5.1);
    EXPECT_FALSE(Active(vehicles[0]));
}

// --- Switches and ads
// -------------------------------------------------------------------------------

struct SwitchCase {
    const char* name;
    bool accept;  // else reject
    bool acceptSwitch;
    bool rejectSwitch;
    bool adAsked;
    const char* event;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class Switches : public QueueFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(Switches, EachDecisionReadsItsOwnSwitch) {
    const auto& c = GetParam();
    Frames(1);
    SetSwitch("Accepted_Car_Ad_Active", c.acceptSwitch);
    SetSwitch("Reject_Car_Ad_Active", c.rejectSwitch);
    PullAndArrive();
    if (c.accept)
        queue->MoveToNextPoint();
    else
        queue->TakeTurnAndGoBack();
    if (c.adAsked)
        EXPECT_THAT(shownAds, ElementsAre(ads::AdType::INTERSTITIAL));
    else
        EXPECT_THAT(shownAds, IsEmpty());
    EXPECT_THAT(CloudNames(), Contains(c.event));
}

INSTANTIATE_TEST_SUITE_P(
    Decisions, Switches,
    ::testing::Values(
        SwitchCase{"AcceptOn", true, true, false, true, "Accepted_Car_Documents"},
        SwitchCase{"AcceptOff", true, false, false, false, "Accepted_Car_Documents"},
        SwitchCase{"AcceptWithOnlyRejectOn", true, false, true, false, "Accepted_Car_Documents"},
        SwitchCase{"RejectOn", false, false, true, true, "Rejected_Car_Documents"},
        SwitchCase{"RejectOff", false, false, false, false, "Rejected_Car_Documents"},
        SwitchCase{"RejectWithOnlyAcceptOn", false, true, false, false, "Rejected_Car_Documents"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Queue, TheAdIsAskedBeforeTheDecisionIsReported) {
    SetSwitch("Accepted_Car_Ad_Active", true);
    PullAndArrive();
    std::size_t eventsAtAd = 0;
    auto probe =
        controller.onShowAd.AddListener([&](ads::AdType) { eventsAtAd = cloud.Events().size(); });
    const std::size_t before = cloud.Events().size();
    queue->MoveToNextPoint();
    EXPECT_EQ(eventsAtAd, before);
    EXPECT_EQ(CloudNames().back(), "Accepted_Car_Documents");
}

TEST_F(Queue, WithoutTheAdControllerNothingIsReportedAndTheQueueWorksTheSame) {
    SetSwitch("Accepted_Car_Ad_Active", true);
    engine.Destroy(controllerObject);
    Frames(1);
    ASSERT_EQ(ads::LiveAdController(), nullptr);
    const std::size_t before = cloud.Events().size();
    PullAndArrive();
    queue->MoveToNextPoint();
    Seconds(2.1);
    EXPECT_EQ(queue->CurrentCarIndex(), 1);
    EXPECT_FALSE(Active(vehicles[0]));
    EXPECT_EQ(cloud.Events().size(), before);
    EXPECT_THAT(shownAds, IsEmpty());
    EXPECT_FALSE(log->Contains("Current_Day_is____21"));
}

// --- Indexes: never past the end, never the next vehicle by mistake
// --------------------------------

enum class Step { PullAndArrive, Pull, Accept, Reject, Wait3, Wait11, Reenter };

struct IndexCase {
    const char* name;
    int vehicles;
    std::vector<Step> steps;
    int index;                 // currentCarIndex at the end
    std::vector<bool> active;  // each vehicle's active flag at the end
    bool moving;               // isMoving at the end
};

void PrintTo(const IndexCase& c, std::ostream* os) {
    *os << c.name;
}

class Indexes : public QueueFixture, public ::testing::WithParamInterface<IndexCase> {
  protected:
    Indexes() : QueueFixture(GetParam().vehicles) {
        SeparateHandleBox();
        Frames(1);
    }
};

TEST_P(Indexes, StayWithinTheQueue) {
    const auto& c = GetParam();
    for (Step step : c.steps) {
        switch (step) {
            case Step::PullAndArrive:
                PullAndArrive(20.0);
                break;
            case Step::Pull:
                Pull();
                break;
            case Step::Accept:
                queue->MoveToNextPoint();
                Frames(1);
                break;
            case Step::Reject:
                queue->TakeTurnAndGoBack();
                Frames(1);
                break;
            case Step::Wait3:
                Seconds(3.0);
                break;
            case Step::Wait11:
                Seconds(11.0);
                break;
            case Step::Reenter:
                ReenterZone();
                break;
        }
    }
    EXPECT_EQ(queue->CurrentCarIndex(), c.index);
    std::vector<bool> active;
    for (const auto& v : vehicles)
        active.push_back(Active(v));
    EXPECT_EQ(active, c.active);
    EXPECT_EQ(queue->IsMoving(), c.moving);
    EXPECT_EQ(Errors(), 0u);
}

using S = Step;
INSTANTIATE_TEST_SUITE_P(
    Cases, Indexes,
    ::testing::Values(
        // After the last vehicle a pull, an accept or a reject finds nothing to act on.
        IndexCase{"PullAcceptRejectAfterTheLast",
                  1,
                  {S::PullAndArrive, S::Accept, S::Wait3, S::Reenter, S::Pull, S::Accept, S::Reject,
                   S::Wait11},
                  1,
                  {false},
                  false},
        // A pull while the last vehicle waits leaves the queue moving with nothing left to move.
        IndexCase{"StrayPullOnTheLast",
                  1,
                  {S::PullAndArrive, S::Reenter, S::Pull, S::Accept, S::Wait3},
                  1,
                  {false},
                  true},
        // A stray pull while the first waits moves the second up at once after the accept.
        IndexCase{"StrayPullMovesTheNextWithoutAPull",
                  2,
                  {S::PullAndArrive, S::Reenter, S::Pull, S::Accept, S::Wait3, S::Wait3, S::Wait3},
                  1,
                  {false, true},
                  false},
        // The second accept's drive ends when the first one's removal moved the queue on.
        IndexCase{"DoubleAccept",
                  2,
                  {S::PullAndArrive, S::Accept, S::Accept, S::Wait3, S::Wait3},
                  1,
                  {false, true},
                  false},
        IndexCase{"DoubleAcceptOnTheLast",
                  1,
                  {S::PullAndArrive, S::Accept, S::Accept, S::Wait3},
                  1,
                  {false},
                  false},
        // The second reject's removal is dropped: the second vehicle is not inspected yet.
        IndexCase{"DoubleReject",
                  2,
                  {S::PullAndArrive, S::Reject, S::Reject, S::Wait11, S::Wait3},
                  1,
                  {false, true},
                  false},
        IndexCase{"RejectThenAccept",
                  2,
                  {S::PullAndArrive, S::Reject, S::Accept, S::Wait11},
                  1,
                  {false, true},
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Queue, AStrayPullBeforeARejectDoesNotStallTheQueue) {
    SeparateHandleBox();
    PullAndArrive();
    ReenterZone();
    Pull();  // while it waits: the queue is left moving
    ASSERT_TRUE(queue->IsMoving());
    queue->TakeTurnAndGoBack();
    // Still moving, the queue drives the turned-back vehicle up to the stop point again.
    Frames(2);
    EXPECT_TRUE(queue->HasReachedEndpoint());
    Seconds(10.0);
    ASSERT_FALSE(Active(vehicles[0]));
    EXPECT_FALSE(queue->HasReachedEndpoint());
    ReenterZone();
    PullAndArrive();
    EXPECT_LE(glm::distance(vehicles[1].Position(), kStop), queue->stoppingDistance);
}

// --- Missing and empty occupant entries
// -------------------------------------------------------------

class MissingOccupant : public Queue, public ::testing::WithParamInterface<bool> {
  protected:
    MissingOccupant() {
        if (GetParam())
            queue->characterExits[0] = nullptr;  // an empty slot
        else
            queue->characterExits.clear();  // no entry at all
    }
};

TEST_P(MissingOccupant, AcceptStillDrivesOnAndLeaves) {
    PullAndArrive();
    queue->MoveToNextPoint();
    EXPECT_TRUE(log->Contains("Index out of bounds for characterExits array."));
    Seconds(2.1);
    EXPECT_FALSE(Active(vehicles[0]));
    EXPECT_EQ(queue->CurrentCarIndex(), 1);
}

TEST_P(MissingOccupant, RejectLeavesTheVehicleAtTheStopPointAndItCanStillBeAccepted) {
    SeparateHandleBox();
    PullAndArrive();
    queue->TakeTurnAndGoBack();
    EXPECT_EQ(log->Texts(platform::LogLevel::Error),
              std::vector<std::string>{"Index out of bounds for characterExits array."});
    EXPECT_FALSE(queue->IsScheduled("DisappearInvoke"));
    EXPECT_FALSE(vehicles[0].mover->Enabled());
    EXPECT_FALSE(queue->HasReachedEndpoint());
    Seconds(11.0);
    EXPECT_TRUE(Active(vehicles[0]));
    // A further pull re-arrives it at once; an accept sends it on.
    ReenterZone();
    Pull();
    Frames(1);
    EXPECT_TRUE(queue->HasReachedEndpoint());
    queue->MoveToNextPoint();
    Seconds(2.1);
    EXPECT_FALSE(Active(vehicles[0]));
}

INSTANTIATE_TEST_SUITE_P(Entries, MissingOccupant, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "EmptySlot" : "NoEntry"; });

// --- Registration and scene loads
// -------------------------------------------------------------------

TEST_F(Queue, ALaterQueueDestroysTheEarlierBehaviourAndLeavesTheRegistration) {
    ASSERT_EQ(game::TriggerPlayAnimator::instance.Get(), queue);
    const platform::Ref<game::TriggerPlayAnimator> first(queue);
    auto& second = Make("SecondLever", {50.0f, 0.0f, 0.0f});
    auto& later = second.AddBehaviour<game::TriggerPlayAnimator>();
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(handle->IsDestroyed());
    EXPECT_FALSE(later.IsDestroyed());
    // The registration still names the destroyed queue, so it reads as empty; the next one to
    // start registers.
    EXPECT_FALSE(game::TriggerPlayAnimator::instance);
    auto& third = Make("ThirdLever", {80.0f, 0.0f, 0.0f}).AddBehaviour<game::TriggerPlayAnimator>();
    Frames(1);
    EXPECT_EQ(game::TriggerPlayAnimator::instance.Get(), &third);
    EXPECT_FALSE(later.IsDestroyed());
}

TEST_F(Queue, AQueueInsideAHierarchyGoesWithItsScene) {
    engine.RegisterScene("Elsewhere", [](platform::Engine& e) { e.CreateObject("Field"); });
    const platform::Ref<game::TriggerPlayAnimator> onLever(queue);
    ASSERT_TRUE(engine.LoadSceneNow("Elsewhere"));
    // Keeping it would have kept the lever's whole root with it.
    EXPECT_FALSE(onLever);
    EXPECT_EQ(engine.FindByName("Lever", true), nullptr);
    EXPECT_FALSE(Logged(platform::LogLevel::Warning, "KeepAcrossScenes"));
}

TEST_F(Queue, AQueueKeptAcrossALoadTreatsItsUnloadedVehiclesAsAbsent) {
    engine.RegisterScene("Elsewhere", [](platform::Engine& e) { e.CreateObject("Field"); });
    // On a root object of its own the queue is kept; it starts and takes over from the first.
    auto& made = Make("KeptLever", {-6.0f, 0.0f, 20.0f}).AddBehaviour<game::TriggerPlayAnimator>();
    made.vehiclesToDeactivate = queue->vehiclesToDeactivate;
    made.carRigidbody = queue->carRigidbody;
    made.characterExits = queue->characterExits;
    made.endPoint = stop;
    made.approvedEndPoint = approved;
    const platform::Ref<game::TriggerPlayAnimator> kept(made);
    Frames(1);
    // The occupants keep their vehicles across loads; a load without them unloads the vehicles.
    for (auto& v : vehicles)
        v.root->Destroy();
    Frames(1);
    ASSERT_TRUE(engine.LoadSceneNow("Elsewhere"));
    Frames(1);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->carRigidbody[0]);

    // Their occupants went with them: each decision finds an empty entry. The accept still ends
    // with the removal; the reject sends nothing back and removes nothing.
    kept->MoveToNextPoint();
    Seconds(2.1);
    EXPECT_EQ(kept->CurrentCarIndex(), 1);
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "deactivating vehicle 0"));
    kept->TakeTurnAndGoBack();
    Seconds(10.1);
    EXPECT_EQ(kept->CurrentCarIndex(), 1);
    kept->MoveToNextPoint();
    Seconds(2.1);
    EXPECT_EQ(kept->CurrentCarIndex(), 2);
    kept->NextCar();
    EXPECT_EQ(kept->CurrentCarIndex(), 2);
    EXPECT_EQ(Errors(), 3u);
}

}  // namespace
