// The authored HUD of "GameplayFinal 1", pressed as taps press it: the pause button's bindings
// pause, the panels open and close, home goes back to the menu with time running, and the action
// buttons take the gameplay operation other parts add after UiManager's ad and report.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ad_constants.hpp"
#include "ads/ad_controller.hpp"
#include "ads/ad_types.hpp"
#include "app/app_config.hpp"
#include "app/app_options.hpp"
#include "app/platform_setup.hpp"
#include "content/gameplay_hud.hpp"
#include "content/gameplay_scene.hpp"
#include "content/scenes.hpp"
#include "game/session/ui_manager.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/services/remote_config_service.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/click.hpp"
#include "tests/content/gameplay_fixture.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

// Presses the HUD by object path and reads the effects from outside: time scale, sound output,
// visible panels and reported events.
class GameplayHud : public testing_support::GameplayFixture {
  protected:
    GameplayHud() { ui = engine.FindBehaviour<game::UiManager>(); }

    // An ASSERT here leaves just this helper; the test goes on, with the failure recorded and the
    // path in the message.
    void Tap(const std::string& path) {
        auto* object = engine.FindByPath(path);
        ASSERT_NE(object, nullptr) << path;
        const auto result = platform::Click(engine, *object);
        ASSERT_TRUE(result.Clicked()) << path << ": " << result.message;
    }
    // Asks for visibility with all parents counted, so a button in a closed panel is not shown. A
    // missing object also gives false.
    bool Shown(const std::string& path) const {
        auto* object = engine.FindByPath(path);
        return object && object->ActiveInHierarchy();
    }
    bool SoundPaused() const { return engine.GetSystem<platform::AudioSystem>()->OutputPaused(); }
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& e : engine.GetSystem<platform::AnalyticsService>()->Events())
            names.push_back(e.name);
        return names;
    }

    game::UiManager* ui = nullptr;
};

TEST_F(GameplayHud, ThePauseButtonPausesAndResumeBringsEverythingBack) {
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(Shown("HUD/PausePanel"));
    Tap("HUD/PauseButton");
    // Pausing has three separate effects beside the panel, and Resume has to undo each of them.
    EXPECT_EQ(engine.TimeScale(), 0.0);
    EXPECT_TRUE(ui->PauseCheck);
    EXPECT_TRUE(SoundPaused());
    EXPECT_TRUE(Shown("HUD/PausePanel"));

    Tap("HUD/PausePanel/Resume");
    EXPECT_EQ(engine.TimeScale(), 1.0);
    EXPECT_FALSE(ui->PauseCheck);
    EXPECT_FALSE(SoundPaused());
    EXPECT_FALSE(Shown("HUD/PausePanel"));
}

// The panel covers the button on screen, but a second press (the console can make one) keeps
// the game paused.
TEST_F(GameplayHud, ThePauseButtonPressedTwiceStaysPaused) {
    Tap("HUD/PauseButton");
    Frames(1);
    Tap("HUD/PauseButton");
    Frames(1);
    EXPECT_EQ(engine.TimeScale(), 0.0);
    EXPECT_TRUE(ui->PauseCheck);
    // One Resume undoes two presses: pauses are not counted, and a second press does not toggle.
    Tap("HUD/PausePanel/Resume");
    EXPECT_EQ(engine.TimeScale(), 1.0);
}

TEST_F(GameplayHud, SettingsOpenOverThePausePanelAndBackClosesThem) {
    Tap("HUD/PauseButton");
    Tap("HUD/PausePanel/Settings");
    EXPECT_TRUE(Shown("HUD/SettingsPanel"));
    EXPECT_EQ(engine.TimeScale(), 0.0);
    Tap("HUD/SettingsPanel/Back");
    EXPECT_FALSE(Shown("HUD/SettingsPanel"));
    // Closing the settings leads back to the pause panel, not to the game, so time must still
    // stand.
    EXPECT_TRUE(Shown("HUD/PausePanel"));
    EXPECT_EQ(engine.TimeScale(), 0.0);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(GameplayHud, HomeFromThePausePanelReturnsToARunningMenu) {
    Tap("HUD/PauseButton");
    Frames(1);
    Tap("HUD/PausePanel/Home");
    EXPECT_TRUE(Shown("HUD/HomeLoading"));
    // Time runs again at once, while the loading panel still shows, not just when the menu opens.
    EXPECT_EQ(engine.TimeScale(), 1.0);
    // A second tap during loading must not report the trip home again; the count of 1 below
    // depends on it.
    Tap("HUD/PausePanel/Home");
    Run(8.1);
    EXPECT_EQ(engine.CurrentScene(), "MainMenu");
    EXPECT_EQ(engine.TimeScale(), 1.0);
    EXPECT_FALSE(SoundPaused());
    const auto names = Events();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Home_Button_Clicked"), 1);
}

// The part of the scene that performs an action hooks it onto the HUD button; it runs after
// UiManager has asked for the ad and reported.
TEST_F(GameplayHud, AnAddedActionRunsAfterTheAdAndTheReport) {
    // Set before the tap, so that an ad request is made and its place in the order can be seen.
    engine.GetSystem<platform::RemoteConfigService>()->SetValue("Show_Documents_Ad_Active", true);
    // Declared ahead of the connection and the handler, which both write to it by reference, so it
    // outlives the connection.
    std::vector<std::string> seen;
    auto connection = ads::LiveAdController()->onShowAd.AddListener(
        [&](ads::AdType type) { seen.push_back("ShowAd(" + std::string(ads::Name(type)) + ")"); });
    auto& performer = MakeRecorder("DocumentPanel");
    // The last event is read at the moment Ping arrives. Had the action run first, the recorded
    // text would not name this button's report.
    performer.When("Ping", [&](auto&) { seen.push_back("Ping after " + Events().back()); });
    ASSERT_TRUE(
        content::AddHudAction(engine, content::HudAction::ShowDocuments, performer, "Ping"));

    Tap(content::HudActionPath(content::HudAction::ShowDocuments));
    EXPECT_EQ(seen, (std::vector<std::string>{"ShowAd(INTERSTITIAL)",
                                              "Ping after Show_Documents_Btn_Pressed"}));
}

TEST_F(GameplayHud, EveryActionHasItsButton) {
    for (const auto action : content::kHudActions) {
        auto* button = content::HudActionButton(engine, action);
        ASSERT_NE(button, nullptr) << content::HudActionPath(action);
        EXPECT_EQ(button->Object().Path(), content::HudActionPath(action));
        // These buttons are usable from the start, with no panel to open first.
        EXPECT_TRUE(button->Object().ActiveInHierarchy());
    }
}

// The plain engine with no gameplay scene loaded, so no HUD object exists.
class NoHud : public testing_support::EngineFixture {};

TEST_F(NoHud, AddingAnActionBeforeTheHudIsAnErrorNotACrash) {
    auto& performer = MakeRecorder("Van");
    // The result is false and the path is logged, so a scene that adds its actions before the HUD
    // can be found from the log.
    EXPECT_FALSE(content::AddHudAction(engine, content::HudAction::TransferVan, performer, "Ping"));
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "no HUD button at 'HUD/Actions/TransferVan'"));
}

}  // namespace
