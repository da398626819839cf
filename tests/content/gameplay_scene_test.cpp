// The authored gameplay scene played through its days: the player walks into the end-of-day
// volume and the next day comes, is saved and restarts, as in a console run.

#include <gtest/gtest.h>

#include "ads/ad_constants.hpp"
#include "app/app_config.hpp"
#include "app/app_options.hpp"
#include "app/platform_setup.hpp"
#include "content/gameplay_scene.hpp"
#include "content/scenes.hpp"
#include "game/session/day_manager.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/player_weapons.hpp"
#include "platform/services/analytics_service.hpp"
#include "tests/content/gameplay_fixture.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

// Plays the authored days by teleporting the officer into the end-of-day volume and letting
// virtual time pass, then checks the day manager, the saved setting, the log and the analytics
// events. The base fixture has already loaded the scene and run two frames when this constructor
// looks up its objects. The pointers kept here belong to that loaded scene, so a test that loads
// it again must fetch them anew.
class GameplayScene : public testing_support::GameplayFixture {
  protected:
    GameplayScene() {
        manager = game::DayManager::instance.Get();
        player = engine.FindByPath("Officer")->GetBehaviour<platform::FirstPersonPlayer>();
    }

    // The frames after the teleport give the volume time to notice the player. The change of day
    // takes longer, so the caller has to run on.
    void WalkIntoTheEndOfTheDay() {
        player->Teleport(engine.FindByPath("EndOfDay")->GetTransform().Position());
        Frames(5);
    }

    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& e : engine.GetSystem<platform::AnalyticsService>()->Events())
            names.push_back(e.name);
        return names;
    }

    game::DayManager* manager = nullptr;
    platform::FirstPersonPlayer* player = nullptr;
};

TEST_F(GameplayScene, EveryDayIsPlayableToTheEnd) {
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->levels.size(), static_cast<std::size_t>(content::kDayCount));
    for (int day = 0; day < content::kDayCount; ++day) {
        WalkIntoTheEndOfTheDay();
        Run(11.5);
        // After the last day this is kDayCount, one past the last valid index.
        EXPECT_EQ(manager->currentLevel, day + 1);
        // Every weapon comes with the fifth day (index 4), and not before.
        EXPECT_EQ(player->Weapons()->HasWeapon(3), day + 1 >= 4) << "after day " << day;
    }
    EXPECT_TRUE(manager->Completed());
    EXPECT_TRUE(log->Contains("Game completed!"));
    EXPECT_TRUE(engine.FindByPath("GameplayAnnouncements/GameCompleted")->ActiveSelf());
    // The saved level stays at the last real day although currentLevel has gone one further. The
    // default of -1 makes a missing setting fail.
    EXPECT_EQ(engine.Settings().GetInt("CurrentLevel", -1), content::kDayCount - 1);
    const auto names = Events();
    EXPECT_NE(std::find(names.begin(), names.end(), "Day_01_Training_Complete"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Contraband_Day_41_Start"), names.end());
    EXPECT_TRUE(log->Texts(platform::LogLevel::Error).empty());
}

TEST_F(GameplayScene, TheSavedDayOpensAtItsSpawnPoint) {
    // Saved before the load, since the scene picks its day while opening. Level 3 counts from
    // zero, hence Day4 in the paths below.
    engine.Settings().SetInt("CurrentLevel", 3);
    engine.LoadSceneNow(content::kGameplayScene);
    Frames(2);
    // The reload replaced the scene, so the manager found by the constructor must not be used any
    // more.
    manager = game::DayManager::instance.Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->currentLevel, 3);
    EXPECT_TRUE(engine.FindByPath("Days/Day4")->ActiveSelf());
    EXPECT_FALSE(engine.FindByPath("Days/Day1")->ActiveSelf());
    EXPECT_EQ(engine.FindByPath("Officer")->GetTransform().Position(),
              engine.FindByPath("Days/Day4/SpawnPoint")->GetTransform().Position());
}

}  // namespace
