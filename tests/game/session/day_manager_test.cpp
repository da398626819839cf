/*
 * Drives the day manager, the coin balance and a line-crossing counter through small physics
 * scenes, and checks them by what they leave behind: active days, saved settings, log lines and
 * cloud events. A day test stores its settings, calls Build, runs one frame so the manager can
 * pick its day, then walks the player through the end-of-day volume and lets time pass. The coin
 * balance is static and outlives each test's engine, so the tests that touch it have it forgotten
 * before and after.
 */
#include <gtest/gtest.h>

#include "game/session/day_manager.hpp"
#include "game/session/dayhandler.hpp"
#include "game/session/saved_coin_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "tests/support/ad_fixture.hpp"

namespace {

using game::DayManager;
using game::SavedCoinManager;

// A gameplay scene reduced to the days: `dayCount` day objects with spawn points, a player that can
// walk into the end-of-day volume, and the day manager with that volume.
class DayFixture : public testing_support::AdFixture {
  protected:
    // The physics world goes in before Build creates the first body or collider.
    explicit DayFixture() { engine.AddSystem<platform::PhysicsWorld>(engine); }

    // Settings that choose the starting day must be stored before the first frame after this call.
    // The batch lives to the end of the function, so it also spans the filling in of the manager's
    // player, video and levels.
    void Build(int dayCount, bool withSpawnPoints = true) {
        auto batch = engine.BeginBatch();
        auto& playerObject = engine.CreateObject("Player");
        playerObject.SetTag("Player");
        playerObject.AddBehaviour<platform::RigidBody>().SetKinematic(true);
        playerObject.AddBehaviour<platform::Collider>(platform::SphereShape{0.4f});
        // Far from the volume at z = 50, so that no day completes until a test moves the player.
        playerObject.GetTransform().SetPosition({0, 0, -20});
        player = &playerObject;

        auto& managerObject = engine.CreateObject("DayManager");
        managerObject.GetTransform().SetPosition({0, 0, 50});
        managerObject.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(2.0f)}, true);
        manager = &managerObject.AddBehaviour<DayManager>();
        manager->player = player;
        auto& video = engine.CreateObject("Video");
        manager->videoPlayer = &video;
        for (int i = 0; i < dayCount; ++i) {
            auto& day = engine.CreateObject("Day" + std::to_string(i));
            DayManager::LevelInfo info;
            info.levelObject = &day;
            if (withSpawnPoints) {
                auto& spawn = engine.CreateObject("Spawn", &day);
                // Day i spawns at x = 10 * i, so the player's position alone tells which day was
                // chosen: day 2 gives (20, 0, 0).
                spawn.GetTransform().SetPosition({static_cast<float>(i) * 10.0f, 0, 0});
                info.spawnPoint = &spawn;
            }
            // Both lists grow together, so days[i] and manager->levels[i] are the same day.
            days.push_back(&day);
            manager->levels.push_back(info);
        }
    }

    // Puts the player in the end-of-day volume for a few physics steps, then back out.
    void EnterEndOfDay() {
        player->GetTransform().SetPosition({0, 0, 50});
        Frames(3);
        player->GetTransform().SetPosition({0, 0, -20});
        // The way out is stepped as well, so that calling this again counts as a new entry.
        Frames(3);
    }

    // Reads each day's own active flag in index order, so one comparison covers the whole layout.
    std::vector<bool> ActiveDays() const {
        std::vector<bool> out;
        for (auto* day : days)
            out.push_back(day->ActiveSelf());
        return out;
    }

    // Borrowed from the engine, and null until Build has run.
    platform::SceneObject* player = nullptr;
    DayManager* manager = nullptr;
    std::vector<platform::SceneObject*> days;
};

TEST_F(DayFixture, WithoutASavedDayTheAuthoredLayoutStands) {
    Build(3);
    // Activating day 0 would give {true, false, false}; with only the middle day off, an untouched
    // layout can be told from a chosen one.
    days[1]->SetActive(false);
    Frames(1);
    EXPECT_EQ(ActiveDays(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(player->GetTransform().Position(), glm::vec3(0, 0, -20));
    EXPECT_EQ(manager->currentLevel, 0);
}

TEST_F(DayFixture, TheSavedDayIsActivatedAndThePlayerPlacedAtItsSpawnPoint) {
    // Days are counted from 0, so 2 is the third day, and its spawn point lies at x = 20.
    engine.Settings().SetInt("CurrentLevel", 2);
    Build(3);
    Frames(1);
    EXPECT_EQ(ActiveDays(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(player->GetTransform().Position(), glm::vec3(20, 0, 0));
    EXPECT_TRUE(log->Contains("Player spawned at: (20.00, 0.00, 0.00)"));
}

// The value is held as a general setting, so a case can be wrong in its type as well as in its
// number. The label becomes the last part of the test's name.
struct BadSavedDay {
    const char* label;
    platform::SettingValue saved;
};

class BadSavedDays : public DayFixture, public ::testing::WithParamInterface<BadSavedDay> {};

// A rejected value must change nothing: all three days stay active, as Build left them, and the
// setting keeps the very value that was stored, neither erased nor converted.
TEST_P(BadSavedDays, KeepTheAuthoredLayoutAndTheKey) {
    engine.Settings().Set("CurrentLevel", GetParam().saved);
    Build(3);
    Frames(1);
    EXPECT_EQ(ActiveDays(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(manager->currentLevel, 0);
    EXPECT_EQ(engine.Settings().Find("CurrentLevel"), std::optional(GetParam().saved));
    EXPECT_TRUE(log->ContainsSubstring("names no day of this scene"));
}

// With three days the valid indices are 0 to 2, so -1 and 3 are the nearest misses. The text "2"
// and the float 1.0 would be valid as numbers and fail only because they are not stored as
// integers.
INSTANTIATE_TEST_SUITE_P(Saved, BadSavedDays,
                         ::testing::Values(BadSavedDay{"Negative", std::int32_t{-1}},
                                           BadSavedDay{"PastTheEnd", std::int32_t{3}},
                                           BadSavedDay{"FarPast", std::int32_t{99}},
                                           BadSavedDay{"Text", std::string("2")},
                                           BadSavedDay{"Float", 1.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

// Entering the volume starts a ten-second wait, after which the day changes. The new index is
// saved one second later still, so between the two moments the manager is already ahead of the
// settings.
TEST_F(DayFixture, CompletingADayTakesTenSecondsThenOneMore) {
    Build(3);
    Frames(1);
    EnterEndOfDay();
    EXPECT_TRUE(manager->videoPlayer->ActiveSelf());
    // The two names count differently for the same day: the cloud event starts from 01, the log
    // line from 0.
    EXPECT_EQ(cloud.Events().front().name, "Day_01_Training_Complete");
    EXPECT_TRUE(log->Contains("Day_0_Training_Complete"));
    EXPECT_EQ(player->GetTransform().Position(), glm::vec3(0, 0, -20));  // walked back out

    // The frames run inside EnterEndOfDay count towards the wait too. 9.8 seconds still fall short
    // of ten, and 0.3 more pass it.
    Run(9.8);
    EXPECT_EQ(manager->currentLevel, 0);
    Run(0.3);
    EXPECT_EQ(manager->currentLevel, 1);
    EXPECT_EQ(ActiveDays(), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(manager->videoPlayer->ActiveSelf());
    EXPECT_TRUE(log->Contains("Contraband_Level_ 0"));
    // The day has changed, but its save is still a second away.
    EXPECT_FALSE(engine.Settings().HasKey("CurrentLevel"));
    Run(1.0);
    EXPECT_EQ(engine.Settings().GetInt("CurrentLevel", -1), 1);
    EXPECT_EQ(ActiveDays(), (std::vector<bool>{false, true, false}));
}

// The wait runs on scaled time, so thirty seconds at scale 0 add nothing to it. Once the scale is
// 1 again, ten seconds are enough, because the frames before the pause already counted.
TEST_F(DayFixture, NothingAdvancesWhileTheGameIsPaused) {
    Build(2);
    Frames(1);
    EnterEndOfDay();
    engine.SetTimeScale(0.0);
    Run(30.0);
    EXPECT_EQ(manager->currentLevel, 0);
    engine.SetTimeScale(1.0);
    Run(10.0);
    EXPECT_EQ(manager->currentLevel, 1);
}

TEST_F(DayFixture, OtherTagsDoNotCompleteTheDay) {
    Build(2);
    Frames(1);
    // The tag has to change before the entry, since the schedule and the video are set off by
    // entering.
    player->SetTag("Car");
    EnterEndOfDay();
    EXPECT_FALSE(manager->IsScheduled("LoadNextLevel"));
    EXPECT_FALSE(manager->videoPlayer->ActiveSelf());
}

// A second entry neither cancels nor restarts the first wait. The advances fall at about 10 and 13
// seconds and their saves at about 11 and 14, all within the 15 seconds run here, so the index
// goes from 0 to 2.
TEST_F(DayFixture, EnteringTwiceWithinTenSecondsAdvancesTwoDays) {
    Build(4);
    Frames(1);
    EnterEndOfDay();
    Run(3.0);
    EnterEndOfDay();
    Run(12.0);
    EXPECT_EQ(manager->currentLevel, 2);
    EXPECT_EQ(engine.Settings().GetInt("CurrentLevel", -1), 2);
}

// Starting on the last of two days, the advance takes the index to 2, one past the end. That
// switches every day off and marks the game completed, while the setting keeps 1, which still
// names a real day.
TEST_F(DayFixture, AfterTheLastDayTheGameStaysCompletedAndSavesNothingNew) {
    engine.Settings().SetInt("CurrentLevel", 1);
    Build(2);
    Frames(1);
    EnterEndOfDay();
    Run(12.0);
    EXPECT_TRUE(log->Contains("Game completed!"));
    EXPECT_TRUE(manager->Completed());
    EXPECT_EQ(manager->currentLevel, 2);
    EXPECT_EQ(ActiveDays(), (std::vector<bool>{false, false}));
    EXPECT_EQ(engine.Settings().GetInt("CurrentLevel", -1), 1);

    // The volume entered again: still completed, still nothing out of range or saved.
    log->Clear();
    EnterEndOfDay();
    Run(12.0);
    // The index stays at the number of days and does not climb to 3.
    EXPECT_EQ(manager->currentLevel, 2);
    EXPECT_EQ(engine.Settings().GetInt("CurrentLevel", -1), 1);
    // The log was cleared before this second entry, so the message has been written again.
    EXPECT_TRUE(log->Contains("Game completed!"));
}

// The first advance makes the index 1 and puts its save a second ahead. The second, under half a
// second later, makes it 2, which is past the end. When the first save falls due it finds the game
// completed, so the key is never written.
TEST_F(DayFixture, ANextDayOvertakenByTheLastAdvanceSavesNoIndexPastTheEnd) {
    Build(2);
    Frames(1);
    EnterEndOfDay();
    // The second advance lands within the first one's one-second wait.
    Run(0.4);
    EnterEndOfDay();
    Run(15.0);
    EXPECT_TRUE(manager->Completed());
    EXPECT_FALSE(engine.Settings().HasKey("CurrentLevel"));
}

// The saved day is valid, so placing the player is attempted, but Build left the days without
// spawn points. The player must stay where it stood.
TEST_F(DayFixture, AMissingSpawnPointIsAWarningAndThePlayerStays) {
    engine.Settings().SetInt("CurrentLevel", 1);
    Build(2, false);
    Frames(1);
    EXPECT_TRUE(log->Contains("Spawn point not found for the current level!"));
    EXPECT_EQ(player->GetTransform().Position(), glm::vec3(0, 0, -20));
}

// Follows a reward along its whole path: the offer is opened on the day manager, the ad controller
// is told of the reward, finds the manager in the gameplay scene and passes it on, and ten coins
// arrive half a second later.
TEST_F(DayFixture, AGrantedRewardInTheGameplaySceneReachesTheDayManager) {
    SavedCoinManager::ForgetLoadedBalance();
    engine.RegisterScene("GameplayFinal 1", [](platform::Engine&) {});
    // The scene is loaded empty first, and Build then fills it.
    engine.LoadSceneNow("GameplayFinal 1");
    Build(1);
    Frames(1);
    manager->RewardCoins();
    controller.GaveReward();
    EXPECT_EQ(controller.dayhandler.Get(), manager);
    Run(0.6);
    EXPECT_EQ(SavedCoinManager::coins, 10);
    SavedCoinManager::ForgetLoadedBalance();
}

// --- Coins
// ----------------------------------------------------------------------------------------

class Coins : public DayFixture {
  protected:
    // The balance is forgotten before the scene is built, so coins left by an earlier test cannot
    // count in this one.
    Coins() {
        SavedCoinManager::ForgetLoadedBalance();
        Build(1);
        Frames(1);
    }
    ~Coins() override { SavedCoinManager::ForgetLoadedBalance(); }
};

// The grant comes half a second after the payout, so the balance is still 0 after 0.4 seconds and
// 10 after 0.6.
TEST_F(Coins, ARewardAfterTheOfferGrantsTenCoinsHalfASecondLater) {
    manager->RewardCoins();
    EXPECT_TRUE(manager->coinsOpen);
    manager->GiveRewardOnVideoAds(1);
    Run(0.4);
    EXPECT_EQ(SavedCoinManager::coins, 0);
    Run(0.2);
    EXPECT_EQ(SavedCoinManager::coins, 10);
    EXPECT_EQ(engine.Settings().GetInt("Coins", -1), 10);
    manager->GiveRewardOnVideoAds(1);  // the offer stays open: another payout grants again
    Run(1.0);
    EXPECT_EQ(SavedCoinManager::coins, 20);
    const auto names = CloudNames();
    // The click is reported once per offer, the success once per payout: one offer and two payouts
    // here.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Reward_Coins_Click"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Watch_Rewarded_Video_For_10Coins_Successful"),
              2);
}

// A payout counts only while an offer is open, so the first call is ignored. Status 0 then closes
// the open offer without granting anything.
TEST_F(Coins, NoOfferNoCoinsAndStatusZeroClosesTheOffer) {
    manager->GiveRewardOnVideoAds(1);
    Run(1.0);
    EXPECT_EQ(SavedCoinManager::coins, 0);
    manager->RewardCoins();
    manager->GiveRewardOnVideoAds(0);
    Run(1.0);
    EXPECT_FALSE(manager->coinsOpen);
    EXPECT_EQ(SavedCoinManager::coins, 0);
}

TEST_F(Coins, CoinsAreGrantedWithoutTheAdController) {
    controllerObject.Destroy();
    Frames(1);
    engine.SetTimeScale(0.0);
    manager->RewardCoins();
    // Opening the offer sets the time scale back to 1 by itself, with no ad controller there to do
    // it.
    EXPECT_EQ(engine.TimeScale(), 1.0);
    manager->GiveRewardOnVideoAds(1);
    Run(1.0);
    EXPECT_EQ(SavedCoinManager::coins, 10);
    // Without the controller the success is not reported, though the coins are granted. The empty
    // check comes first because back() needs at least one name.
    EXPECT_TRUE(CloudNames().empty() ||
                CloudNames().back() != "Watch_Rewarded_Video_For_10Coins_Successful");
}

// With nothing loaded, Add must read the setting before it adds: 250 + 10 = 260. Starting from the
// static's own value would overwrite the player's savings.
TEST_F(Coins, AChangeBeforeAnyWalletLoadedStartsFromTheSavedBalance) {
    SavedCoinManager::ForgetLoadedBalance();
    engine.Settings().SetInt("Coins", 250);
    SavedCoinManager::Add(engine, 10);
    EXPECT_EQ(SavedCoinManager::coins, 260);
    EXPECT_EQ(engine.Settings().GetInt("Coins", 0), 260);
}

// A sum beyond the 32-bit range stops at the limit instead of wrapping. Adding 10 to five below
// the maximum would overshoot by 5, and taking 10 from one above the minimum by 9.
TEST_F(Coins, TheBalanceSaturatesAtTheThirtyTwoBitLimits) {
    engine.Settings().SetInt("Coins", std::numeric_limits<std::int32_t>::max() - 5);
    SavedCoinManager::Add(engine, 10);
    EXPECT_EQ(SavedCoinManager::coins, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(engine.Settings().GetInt("Coins", 0), std::numeric_limits<std::int32_t>::max());
    // The first Add has loaded the balance, so this one works from the static value and not from
    // the setting.
    SavedCoinManager::coins = std::numeric_limits<std::int32_t>::min() + 1;
    SavedCoinManager::Add(engine, -10);
    EXPECT_EQ(SavedCoinManager::coins, std::numeric_limits<std::int32_t>::min());
}

// --- The line counter
// -------------------------------------------------------------------------------

class LineCounter : public testing_support::AdFixture {
  protected:
    // The arrow starts hidden, so a test can see the counter switch it on.
    LineCounter() {
        engine.AddSystem<platform::PhysicsWorld>(engine);
        auto batch = engine.BeginBatch();
        auto& line = engine.CreateObject("Line");
        line.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(4.0f, 2.0f, 0.5f)},
                                              true);
        counter = &line.AddBehaviour<game::dayhandler>();
        arrow = &engine.CreateObject("Arrow");
        arrow->SetActive(false);
        counter->arrowObject = arrow;
    }

    // Neither the line nor the vehicle is given a position, so the vehicle appears inside the
    // volume and counts as entering without moving. The frames after Destroy clear it away before
    // the next crossing.
    void Cross(const std::string& tag) {
        auto& vehicle = engine.CreateObject(tag);
        vehicle.SetTag(tag);
        vehicle.AddBehaviour<platform::RigidBody>().SetKinematic(true);
        vehicle.AddBehaviour<platform::Collider>(platform::SphereShape{0.5f});
        Frames(3);
        vehicle.Destroy();
        Frames(2);
    }

    game::dayhandler* counter = nullptr;
    platform::SceneObject* arrow = nullptr;
};

// Only cars raise the count, and the third one shows the arrow. The player's crossing leaves it at
// 3 but sends both events again, hence the repeated last pair. In the second name a 1 follows the
// count, so "Car_Passed21" belongs to a count of two.
TEST_F(LineCounter, TheThirdVehicleShowsTheWayAndOtherTagsReportTheCountAgain) {
    Cross("Car");
    Cross("Car");
    EXPECT_FALSE(arrow->ActiveSelf());
    Cross("Car");
    EXPECT_TRUE(arrow->ActiveSelf());
    EXPECT_TRUE(log->Contains("CrossedCars3"));
    Cross("Player");
    EXPECT_EQ(counter->crossedCars, 3);
    EXPECT_EQ(CloudNames(), (std::vector<std::string>{
                                "Crossed_Cars1", "Car_Passed11", "Crossed_Cars2", "Car_Passed21",
                                "Crossed_Cars3", "Car_Passed31", "Crossed_Cars3", "Car_Passed31"}));
}

}  // namespace
