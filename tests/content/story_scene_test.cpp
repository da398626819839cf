// The story as authored in "GameplayFinal 1": the opening cut scene ended by its car and offered
// for skipping, the first day's loudspeaker with the office arrow and the objectives, the storage
// wave of the third day and the attack on the watch post of the fifth, each met as a player meets
// it (walking in, tapping its controls).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/story_attacks.hpp"
#include "content/story_opening.hpp"
#include "game/session/day_manager.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/ui/click.hpp"
#include "tests/content/gameplay_fixture.hpp"

namespace {

// Keeps the officer's controller at hand, so the gameplay scene must hold an object "Officer"
// carrying a FirstPersonPlayer before any test body runs.
class StoryScene : public testing_support::GameplayFixture {
  protected:
    StoryScene() {
        player = engine.FindByPath("Officer")->GetBehaviour<platform::FirstPersonPlayer>();
    }

    // A path that finds nothing counts as not shown, the same as an object hidden by itself or by
    // a parent. A false answer therefore does not prove that the object exists.
    bool Shows(const std::string& path) const {
        const auto* object = engine.FindByPath(path);
        return object && object->ActiveInHierarchy();
    }
    // Compares whole names over all the events the service holds, so an expected count of 1 says
    // both that the event was sent and that it was not repeated.
    int Reported(const std::string& name) const {
        int count = 0;
        for (const auto& event : engine.GetSystem<platform::AnalyticsService>()->Events())
            count += event.name == name ? 1 : 0;
        return count;
    }
    // False for a missing path as well as for a tap that clicked nothing, which lets a test stop
    // with ASSERT_TRUE before it relies on the result.
    bool Tap(const std::string& path) {
        auto* object = engine.FindByPath(path);
        return object && platform::TapCentre(engine, *object).Clicked();
    }
    // Jumps to the object's world position, then runs three frames so that the scene can react to
    // the arrival before the caller checks it. The path must exist.
    void WalkOnto(const std::string& path) {
        player->Teleport(engine.FindByPath(path)->GetTransform().Position());
        Frames(3);
    }
    // The day of index `day` as the day manager activates it.
    void PlayDay(int day) {
        auto* manager = game::DayManager::instance.Get();
        // The level is both stored and passed on, so the manager's own record agrees with the day
        // made active. Indices start at 0: index 1 is already the second day.
        manager->currentLevel = day;
        manager->SetActiveLevel(day);
        Frames(1);
    }

    platform::FirstPersonPlayer* player = nullptr;
};

TEST_F(StoryScene, TheOpeningCutSceneEndsThreeSecondsAfterItsCarArrives) {
    EXPECT_TRUE(Shows(content::kOpeningCutScene));
    EXPECT_FALSE(Shows(content::kTouchControls));
    // The tap reports its event but does not end the cut scene at once: it still shows five
    // seconds later and is gone after eight.
    EXPECT_TRUE(Tap("OpeningCutScene/Canvas/Skip"));
    EXPECT_EQ(Reported("Cutscene_Skipped_Rewarded_Ad"), 1);
    Run(5.0);
    EXPECT_TRUE(Shows(content::kOpeningCutScene)) << "the car is still on its way";
    Run(3.0);
    EXPECT_FALSE(Shows(content::kOpeningCutScene));
    EXPECT_TRUE(Shows(content::kTouchControls));
    EXPECT_EQ(Reported("Cutscene_Ended_Level1_Start"), 1);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(StoryScene, TheLoudspeakerAnnouncesOncePointsToTheOfficeAndRunsTheObjectives) {
    // Eight seconds carry the scene past the opening cut scene, as the 5 + 3 seconds of the test
    // above do.
    Run(8.0);
    const std::string story = "Days/Day1/Story/";
    EXPECT_FALSE(Shows(story + "OfficeGuidance"));
    WalkOnto(story + "Loudspeaker/Marking");
    EXPECT_EQ(Reported("Day1_First_Announcement_Start"), 1);
    EXPECT_TRUE(Shows(story + "OfficeGuidance/Objectives/Frame/Announcement"));
    EXPECT_TRUE(Shows(story + "OfficeGuidance/Arrow"));
    EXPECT_TRUE(Shows(story + "OfficeGuidance/Objectives/Frame/Text"));
    // The marking is a child of the loudspeaker, so hiding the loudspeaker takes away the place
    // that set off the announcement.
    EXPECT_FALSE(Shows(story + "Loudspeaker"));
    Run(16.0);
    EXPECT_FALSE(Shows(story + "OfficeGuidance/Objectives/Frame"));
    EXPECT_EQ(log->CountOf("All objective texts displayed."), 1u);
}

TEST_F(StoryScene, TheStorageOfTheThirdDayBringsItsWaveOfRaiders) {
    Run(8.0);
    PlayDay(content::kStorageDay);
    const std::string story = "Days/Day3/Story/";
    WalkOnto(story + "Storage/Door/Marking");
    EXPECT_EQ(Reported("Reached_Storage_Day_03"), 1);
    ASSERT_TRUE(Tap(story + "StorageCanvas/StoragePanel/CheckCrates"));
    Frames(1);
    EXPECT_FALSE(Shows(story + "StorageCanvas/StoragePanel"));
    // The wave has 3.1 seconds from the closing of the storage panel to come out. The attack is
    // then recorded twice under different names, once in analytics and once in the log.
    Run(3.1);
    EXPECT_TRUE(Shows(story + "Storage/Wave"));
    EXPECT_EQ(Reported("Day_3_Attack_Started_Storage"), 1);
    EXPECT_EQ(log->CountOf("Day_3_Attack_Started"), 1u);
    // Fight has to take away the panel and the raiders together.
    ASSERT_TRUE(Tap(story + "StorageCanvas/AttackPanel/Fight"));
    Frames(1);
    EXPECT_FALSE(Shows(story + "StorageCanvas/AttackPanel"));
    EXPECT_FALSE(Shows(story + "Storage/Wave"));
}

TEST_F(StoryScene, TheWatchPostOfTheFifthDayIsHeldAndPointsHome) {
    Run(8.0);
    PlayDay(content::kAttackDay);
    const std::string story = "Days/Day5/Story/";
    WalkOnto(story + "WatchPost/Marking");
    EXPECT_TRUE(Shows(story + "AttackCanvas/EnemyPanel"));
    Run(3.1);
    EXPECT_TRUE(Shows(story + "Faction"));
    EXPECT_FALSE(Shows(story + "AbandonedCar"));
    // With the 3.1 seconds above this makes 120.1 seconds since the officer stepped onto the
    // marking, so the win panel has to be up just after two minutes.
    Run(117.0);
    ASSERT_TRUE(Shows(story + "AttackCanvas/WinPanel"));
    ASSERT_TRUE(Tap(story + "AttackCanvas/WinPanel/Continue"));
    Frames(1);
    EXPECT_FALSE(Shows(story + "Faction"));
    EXPECT_TRUE(Shows(story + "AttackCanvas/DayEndAnnouncement"));
    EXPECT_TRUE(Shows(story + "ArrowHome"));
    // The third day's raiders were not out: they wait for their own day.
    EXPECT_NE(engine.FindByPath("Days/Day3/Story/Storage/Wave/Raider1"), nullptr);
}

}  // namespace
