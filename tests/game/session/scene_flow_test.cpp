// The timeline of the four scenes, read from the trace's scene records.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/session/loading_handler.hpp"
#include "tests/game/session/scene_flow_fixture.hpp"

namespace {

using ::testing::ElementsAre;

constexpr double kFrame = 1.0 / 60.0;

class SceneFlow : public session_testing::SceneFlowFixture,
                  public ::testing::WithParamInterface<bool> {
  protected:
    SceneFlow() {
        if (!GetParam())
            RemoveAdController();
    }
};

// Splash 12 s, "Loading" 8 s after it is enabled, then the menu until play is pressed, and the
// gameplay scene 8 s after the press; with and without the ad controller alike.
TEST_P(SceneFlow, ScenesFollowEachOtherAfterTheirDelays) {
    const double start = engine.GetTime().time;
    engine.LoadSceneNow("Splash");
    Run(25.0);
    ASSERT_THAT(SceneNames(), ElementsAre("Splash", "Loading", "MainMenu"));
    auto times = SceneTimes();
    EXPECT_NEAR(times[1] - start, 12.0, kFrame);
    EXPECT_NEAR(times[2] - times[1], 8.0, kFrame);
    // From a cold start the menu is up 20 s after the splash began.
    EXPECT_NEAR(times[2] - start, 20.0, kFrame);

    const double pressed = engine.GetTime().time;
    engine.FindBehaviour<game::sceneLoader>()->ContinueGame();
    Run(7.9);
    EXPECT_EQ(engine.CurrentScene(), "MainMenu");
    Run(0.2);
    ASSERT_THAT(SceneNames(), ElementsAre("Splash", "Loading", "MainMenu", "GameplayFinal 1"));
    times = SceneTimes();
    EXPECT_NEAR(times[3] - pressed, 8.0, kFrame);
    // Nothing in the flow touches the time scale.
    EXPECT_EQ(engine.TimeScale(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(AdController, SceneFlow, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Present" : "Absent"; });

class SceneFlowTime : public session_testing::SceneFlowFixture {};

TEST_F(SceneFlowTime, DelaysRunOnScaledTime) {
    engine.SetTimeScale(0.5);
    engine.LoadSceneNow("Splash");
    Run(23.9);  // 11.95 s of scaled time
    EXPECT_EQ(engine.CurrentScene(), "Splash");
    Run(0.2);
    EXPECT_EQ(engine.CurrentScene(), "Loading");

    engine.SetTimeScale(0.0);
    Run(60.0);
    EXPECT_EQ(engine.CurrentScene(), "Loading");
    engine.SetTimeScale(1.0);
    Run(8.1);
    EXPECT_EQ(engine.CurrentScene(), "MainMenu");
}

TEST_F(SceneFlowTime, LoadingFreesTheCursorWhenEnabled) {
    input.SetCursorLocked(true);
    input.SetCursorVisible(false);
    engine.LoadSceneNow("Loading");
    EXPECT_FALSE(input.CursorLocked());
    EXPECT_TRUE(input.CursorVisible());
}

// The gameplay load belongs to the menu: leaving the menu first means it never happens.
TEST_F(SceneFlowTime, PendingGameplayLoadEndsWithTheMenu) {
    OpenMenu().StartGame();
    Run(4.0);
    engine.LoadSceneNow("Loading");
    Run(4.5);
    EXPECT_EQ(engine.CurrentScene(), "Loading");
    Run(4.0);
    EXPECT_THAT(SceneNames(), ElementsAre("MainMenu", "Loading", "MainMenu"));
}

}  // namespace
