// The gameplay buttons: what each one asks of the ad controller and reports, in order, with its
// switches on and off and with and without the controller; the pause state they leave behind; and
// the way home goes back to the menu.

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/session/day_manager.hpp"
#include "game/session/ui_manager.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/trace_writer.hpp"
#include "platform/services/remote_config_service.hpp"
#include "tests/support/ad_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kFrame = 1.0 / 60.0;

// The gameplay scene reduced to the UiManager and its loading panel, beside the ad controller and
// reporter, with the remote configuration, the sound output and a menu scene to go back to.
// Everything the buttons do reaches the trace; Steps() reads it back as one ordered list.
class UiManagerFixture : public testing_support::AdFixture {
  protected:
    UiManagerFixture()
        : remote(engine.AddSystem<platform::RemoteConfigService>(engine)),
          audio(engine.AddSystem<platform::AudioSystem>()) {
        engine.SetTrace(std::make_shared<platform::TraceWriter>((folder / "trace.jsonl").string()));
        showAd_ = controller.onShowAd.AddListener([this](ads::AdType type) {
            engine.TraceRecord("test_show_ad", {{"type", ads::Name(type)}});
        });
        bannerCall_ = controller.onBannerCall.AddListener([this](const std::string& name) {
            engine.TraceRecord("test_banner_call", {{"operation", name}});
        });
        engine.RegisterScene("MainMenu", [](platform::Engine& e) { e.CreateObject("Menu"); });
        engine.RegisterScene("GameplayFinal 1", [](platform::Engine& e) {
            auto& ui = e.CreateObject("UiManager").AddBehaviour<game::UiManager>();
            auto& panel = e.CreateObject("LoadingPanel");
            panel.SetActive(false);
            ui.loadingPanel = &panel;
        });
    }
    ~UiManagerFixture() override { engine.SetTrace(nullptr); }

    // Loads the gameplay scene and runs one frame, so that the UiManager has started.
    game::UiManager& OpenGameplay() {
        engine.LoadSceneNow("GameplayFinal 1");
        Frames(1);
        return *engine.FindBehaviour<game::UiManager>();
    }
    // From the next frame on the controller does not exist.
    void RemoveAdController() {
        engine.Destroy(controllerObject);
        Frames(1);
    }
    void SetSwitch(const std::string& name, bool on) { remote.SetValue(name, on); }

    std::vector<nlohmann::json> Records() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(folder / "trace.jsonl");
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // Later calls of Steps() see only what happens from now on.
    void Mark() { mark_ = Records().size(); }
    // In order since the mark: the banner operations asked of the controller ("ShowBannerAd"), its
    // ShowAd requests ("ShowAd(INTERSTITIAL)") and the reported events ("event Name").
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        const auto records = Records();
        for (std::size_t i = mark_; i < records.size(); ++i) {
            const auto& r = records[i];
            if (r["kind"] == "test_show_ad")
                steps.push_back("ShowAd(" + r["type"].get<std::string>() + ")");
            else if (r["kind"] == "analytics" && r["channel"] == "service")
                steps.push_back("event " + r["name"].get<std::string>());
            else if (r["kind"] == "test_banner_call")
                steps.push_back(r["operation"].get<std::string>());
        }
        return steps;
    }
    std::vector<double> SceneTimes(const std::string& name) const {
        std::vector<double> times;
        for (const auto& r : Records())
            if (r["kind"] == "scene" && r["name"] == name)
                times.push_back(r["t"]);
        return times;
    }

    testing_support::TempFolder folder;
    platform::RemoteConfigService& remote;
    platform::AudioSystem& audio;

  private:
    platform::Connection showAd_;
    platform::Connection bannerCall_;
    std::size_t mark_ = 0;
};

class UiManagerTest : public UiManagerFixture {};

TEST_F(UiManagerTest, StartUpShowsTheBannerReportsAndHidesTheNativeBanner) {
    OpenGameplay();
    EXPECT_THAT(Steps(), ElementsAre("ShowBannerAd", "event User_Started_Playing_Gameplay",
                                     "hideNativeBannerAd"));
}

TEST_F(UiManagerTest, StartUpWithoutTheAdControllerDoesNothing) {
    RemoveAdController();
    Mark();
    OpenGameplay();
    EXPECT_THAT(Steps(), IsEmpty());
    EXPECT_EQ(Errors(), 0u);
}

// --- Action buttons: operation x switch x controller --------------------------------------------

struct ActionCase {
    std::string operation;
    std::string remoteSwitch;
    std::string event;  // empty: the action reports nothing
};
void PrintTo(const ActionCase& c, std::ostream* os) {
    *os << c.operation;
}

const ActionCase kActions[] = {
    {"ShowDocumentButtonAd", "Show_Documents_Ad_Active", "Show_Documents_Btn_Pressed"},
    {"ArrestButtonAd", "Arrest_Btn_Ad_Active", ""},
    {"TransferVanButtonAd", "Transfer_Van_Btn_Ad_Active", "Transfer_to_Van_Btn_Pressed"},
    {"TransferPrisonerButtonAd", "Transfer_Prisoner_Btn_Ad_Active", ""},
    {"BuyWeaponButtonAd", "Buy_Weapon_Btn_Ad_Active", "Bought_Weapon_Vlad_Shop_Day_03"},
    {"TransferContrabandButtonAd", "Transfer_Contraband_Btn_Ad_Active",
     "Transfer_Contraband_Btn_Pressed"},
};

class ActionButtons : public UiManagerFixture,
                      public ::testing::WithParamInterface<std::tuple<ActionCase, bool, bool>> {};

TEST_P(ActionButtons, AskForAnInterstitialWhenTheirSwitchIsOnAndReportWithTheController) {
    const auto& [action, switchOn, controllerPresent] = GetParam();
    // Every other action's switch is on: each button reads its own.
    for (const auto& other : kActions)
        SetSwitch(other.remoteSwitch, other.operation != action.operation || switchOn);
    auto& ui = OpenGameplay();
    if (!controllerPresent)
        RemoveAdController();
    Mark();

    ASSERT_TRUE(ui.Invoke(action.operation));

    std::vector<std::string> expected;
    if (controllerPresent && switchOn)
        expected.push_back("ShowAd(INTERSTITIAL)");
    if (controllerPresent && !action.event.empty())
        expected.push_back("event " + action.event);
    EXPECT_EQ(Steps(), expected);
    EXPECT_EQ(engine.TimeScale(), 1.0);
    EXPECT_EQ(Errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EachAction, ActionButtons,
                         ::testing::Combine(::testing::ValuesIn(kActions), ::testing::Bool(),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return std::get<0>(info.param).operation +
                                    (std::get<1>(info.param) ? "_SwitchOn" : "_SwitchOff") +
                                    (std::get<2>(info.param) ? "_WithController"
                                                             : "_WithoutController");
                         });

// --- Story milestones ---------------------------------------------------------------------------

struct StoryCase {
    std::string operation;
    std::string event;
};
void PrintTo(const StoryCase& c, std::ostream* os) {
    *os << c.operation;
}

class StoryEvents : public UiManagerFixture,
                    public ::testing::WithParamInterface<std::tuple<StoryCase, bool>> {
  protected:
    // A registered day manager on the third day (index 2).
    void RegisterDayManager() {
        auto& days = engine.CreateObject("Days").AddBehaviour<game::DayManager>();
        days.currentLevel = 2;
        Frames(1);
        ASSERT_EQ(game::DayManager::instance.Get(), &days);
    }
};

TEST_P(StoryEvents, ReportTheirEventOnlyWithTheController) {
    const auto& [story, controllerPresent] = GetParam();
    auto& ui = OpenGameplay();
    RegisterDayManager();
    if (!controllerPresent)
        RemoveAdController();
    Mark();

    ASSERT_TRUE(ui.Invoke(story.operation));

    if (controllerPresent)
        EXPECT_THAT(Steps(), ElementsAre("event " + story.event));
    else
        EXPECT_THAT(Steps(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    EachMilestone, StoryEvents,
    ::testing::Combine(::testing::Values(
                           // The reporter writes the day as its index followed by "1".
                           StoryCase{"ArrestNpc01", "Day_21_Arrested_Npc_01"},
                           StoryCase{"ArrestNpc02", "Day_21_Arrested_Npc_02"},
                           // "Day_03" is part of these names, whatever the day.
                           StoryCase{"TransferGirlToVan", "Transferred_Female_NPC_To_Van_Day_03"},
                           StoryCase{"TransferManToVan", "Transferred_Male_NPC_To_Van_Day_03"},
                           StoryCase{"TransferPrisonersToLabourCamp",
                                     "Prisoners_Transferred_Labour_Camp_Day_03"},
                           StoryCase{"ReachVladShop", "Reached_Vlad_Shop_Day_03"},
                           StoryCase{"ReachStorage", "Reached_Storage_Day_03"},
                           StoryCase{"TransferContrabandEvent", "Transferred_Contraband_Day_03"}),
                       ::testing::Bool()),
    [](const auto& info) {
        return std::get<0>(info.param).operation +
               (std::get<1>(info.param) ? "_WithController" : "_WithoutController");
    });

TEST_F(StoryEvents, ArrestsLogTheDayIndex) {
    auto& ui = OpenGameplay();
    RegisterDayManager();
    ui.ArrestNpc01();
    ui.ArrestNpc02();
    EXPECT_TRUE(log->Contains("2_Arrested_Npc_01"));
    EXPECT_TRUE(log->Contains("2_Arrested_Npc_02"));
}

// Without a day manager there is no current day: the arrests are skipped with a warning, not
// reported as some other day, and nothing breaks for the reports that need no day.
TEST_F(StoryEvents, ArrestsWithoutADayManagerAreSkippedWithAWarning) {
    auto& ui = OpenGameplay();
    {
        // One that was registered and then destroyed counts as absent.
        RegisterDayManager();
        engine.Destroy(*engine.FindByPath("Days"));
        Frames(1);
    }
    Mark();
    ui.ArrestNpc01();
    ui.ArrestNpc02();
    ui.ReachStorage();

    EXPECT_THAT(Steps(), ElementsAre("event Reached_Storage_Day_03"));
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "UiManager.ArrestNpc01: no day manager"));
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "UiManager.ArrestNpc02: no day manager"));
    EXPECT_FALSE(log->ContainsSubstring("_Arrested_Npc_0"));
    EXPECT_EQ(Errors(), 0u);
}

// --- The pause menu's ads and reports -----------------------------------------------------------

struct MenuCase {
    std::string name;
    std::string operation;
    std::vector<std::string> args;
    std::vector<std::string> ownSwitches;
    std::vector<std::string> stepsOn;   // its own switches on (and no other)
    std::vector<std::string> stepsOff;  // its own switches off (and every other on)
};
void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<std::string> kMenuSwitches = {
    "Native_Banner_Ad_Active",      "Pause_Interstital_Ad_Active", "Banner_Ad_Active",
    "Resume_Interstital_Ad_Active", "Home_Interstital_Ad_Active",  "Paused_Btn_Ad_Active"};

class PauseMenuAds : public UiManagerFixture,
                     public ::testing::WithParamInterface<std::tuple<MenuCase, bool>> {};

TEST_P(PauseMenuAds, FollowTheirOwnSwitchesInOrder) {
    const auto& [menu, switchesOn] = GetParam();
    for (const auto& name : kMenuSwitches) {
        const bool own = std::find(menu.ownSwitches.begin(), menu.ownSwitches.end(), name) !=
                         menu.ownSwitches.end();
        SetSwitch(name, own == switchesOn);
    }
    auto& ui = OpenGameplay();
    Mark();
    ASSERT_TRUE(ui.Invoke(menu.operation, menu.args));
    EXPECT_EQ(Steps(), switchesOn ? menu.stepsOn : menu.stepsOff);
}

INSTANTIATE_TEST_SUITE_P(
    EachControl, PauseMenuAds,
    ::testing::Combine(
        ::testing::Values(MenuCase{"PauseButton",
                                   "onClickPauseBtn",
                                   {},
                                   {"Native_Banner_Ad_Active", "Pause_Interstital_Ad_Active"},
                                   {"showNativeBannerAd", "ShowAd(INTERSTITIAL)", "HideBannerAd",
                                    "event Pause_Button_Clicked"},
                                   {"HideBannerAd", "event Pause_Button_Clicked"}},
                          MenuCase{"ResumeButton",
                                   "onClickResumeBtn",
                                   {},
                                   {"Banner_Ad_Active", "Resume_Interstital_Ad_Active"},
                                   {"ShowBannerAd", "ShowAd(INTERSTITIAL)",
                                    "event Resume_Button_Clicked", "hideNativeBannerAd"},
                                   {"event Resume_Button_Clicked", "hideNativeBannerAd"}},
                          // The standard banner under the native banner's switch.
                          MenuCase{"HomeButton",
                                   "onClickHomeBtn",
                                   {},
                                   {"Native_Banner_Ad_Active", "Home_Interstital_Ad_Active"},
                                   {"event Home_Button_Clicked", "hideNativeBannerAd",
                                    "ShowBannerAd", "ShowAd(INTERSTITIAL)"},
                                   {"event Home_Button_Clicked", "hideNativeBannerAd"}},
                          // Its own event name, beside the pause button's "Pause_Button_Clicked".
                          MenuCase{"SettingPressPause",
                                   "Setting_Press",
                                   {"Pause"},
                                   {"Native_Banner_Ad_Active", "Paused_Btn_Ad_Active"},
                                   {"showNativeBannerAd", "ShowAd(INTERSTITIAL)",
                                    "event Paused_Button_Clicked", "HideBannerAd"},
                                   {"event Paused_Button_Clicked", "HideBannerAd"}},
                          MenuCase{"SettingPressOthers", "Setting_Press", {"Setting"}, {}, {}, {}},
                          MenuCase{"HomePressButton", "HomePressButton", {}, {}, {}, {}}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::get<0>(info.param).name + (std::get<1>(info.param) ? "_On" : "_Off");
    });

// --- The pause state each control leaves ---------------------------------------------------------

struct PauseStateCase {
    std::string name;
    std::string operation;
    std::vector<std::string> args;
    double timeScale;
    bool pauseCheck;
    bool soundPaused;
    bool error;
};
void PrintTo(const PauseStateCase& c, std::ostream* os) {
    *os << c.name;
}

class FromPaused : public UiManagerFixture,
                   public ::testing::WithParamInterface<std::tuple<PauseStateCase, bool>> {};

// Each control pressed while paused through Setting_Press("Pause"), with and without the
// controller: the ads never change the pause state.
TEST_P(FromPaused, EachControlLeavesItsPauseState) {
    const auto& [control, controllerPresent] = GetParam();
    auto& ui = OpenGameplay();
    if (!controllerPresent)
        RemoveAdController();
    ui.Setting_Press("Pause");
    ASSERT_EQ(engine.TimeScale(), 0.0);
    ASSERT_TRUE(ui.PauseCheck);
    ASSERT_TRUE(audio.OutputPaused());

    ASSERT_TRUE(ui.Invoke(control.operation, control.args));

    EXPECT_EQ(engine.TimeScale(), control.timeScale);
    EXPECT_EQ(ui.PauseCheck, control.pauseCheck);
    EXPECT_EQ(audio.OutputPaused(), control.soundPaused);
    EXPECT_EQ(log->Contains("Error in Value Assign. GamePlayManager"), control.error);
    EXPECT_EQ(Errors(), control.error ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    EachControl, FromPaused,
    ::testing::Combine(
        ::testing::Values(
            PauseStateCase{"Setting", "Setting_Press", {"Setting"}, 0.0, true, true, false},
            PauseStateCase{"PauseAgain", "Setting_Press", {"Pause"}, 0.0, true, true, false},
            // The sound stays paused until the resume button.
            PauseStateCase{"Play", "Setting_Press", {"Play"}, 1.0, false, true, false},
            PauseStateCase{"Home", "Setting_Press", {"Home"}, 1.0, true, true, false},
            PauseStateCase{"OtherCase", "Setting_Press", {"pause"}, 0.0, true, true, true},
            PauseStateCase{"Empty", "Setting_Press", {""}, 0.0, true, true, true},
            // Writes 1 whatever the state: the pause comes from Setting_Press("Pause").
            PauseStateCase{"PauseButton", "onClickPauseBtn", {}, 1.0, true, true, false},
            PauseStateCase{"ResumeButton", "onClickResumeBtn", {}, 1.0, true, false, false},
            PauseStateCase{"HomeButton", "onClickHomeBtn", {}, 1.0, true, false, false},
            PauseStateCase{"HomePressButton", "HomePressButton", {}, 1.0, true, true, false}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::get<0>(info.param).name +
               (std::get<1>(info.param) ? "_WithController" : "_WithoutController");
    });

TEST_F(UiManagerTest, PausedTimeFreezesUntilTheResumeButtonRestoresEverything) {
    auto& ui = OpenGameplay();
    ui.onClickPauseBtn();
    ui.Setting_Press("Pause");
    const double paused = engine.GetTime().time;
    Run(2.0);
    EXPECT_EQ(engine.GetTime().time, paused);

    ui.Setting_Press("Play");
    ui.onClickResumeBtn();
    EXPECT_EQ(engine.TimeScale(), 1.0);
    EXPECT_FALSE(ui.PauseCheck);
    EXPECT_FALSE(audio.OutputPaused());
    Run(1.0);
    EXPECT_NEAR(engine.GetTime().time - paused, 1.0, kFrame);
}

// The pause button runs onClickPauseBtn and then Setting_Press("Pause"); pressed a second time
// (the console can press it through the pause panel) the game stays paused, and one resume
// brings everything back.
TEST_F(UiManagerTest, PausePressedTwiceStaysPausedAndOneResumeEndsIt) {
    auto& ui = OpenGameplay();
    for (int press = 0; press < 2; ++press) {
        ui.onClickPauseBtn();
        ui.Setting_Press("Pause");
        Frames(1);
        EXPECT_EQ(engine.TimeScale(), 0.0) << "press " << press;
        EXPECT_TRUE(ui.PauseCheck);
        EXPECT_TRUE(audio.OutputPaused());
    }
    ui.onClickResumeBtn();
    ui.Setting_Press("Play");
    EXPECT_EQ(engine.TimeScale(), 1.0);
    EXPECT_FALSE(ui.PauseCheck);
    EXPECT_FALSE(audio.OutputPaused());
}

// Why the pause button's bindings have an order: the other way round the game does not pause.
TEST_F(UiManagerTest, OnClickPauseBtnAfterSettingPressUndoesThePause) {
    auto& ui = OpenGameplay();
    ui.Setting_Press("Pause");
    ui.onClickPauseBtn();
    EXPECT_EQ(engine.TimeScale(), 1.0);
    EXPECT_TRUE(ui.PauseCheck);
}

// --- Home ---------------------------------------------------------------------------------------

class HomeButton : public UiManagerFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(HomeButton, LoadsTheMenuEightSecondsLaterWithTimeRunning) {
    auto& ui = OpenGameplay();
    if (!GetParam())
        RemoveAdController();
    const double pressed = engine.GetTime().time;
    ui.onClickHomeBtn();
    EXPECT_TRUE(engine.FindByPath("LoadingPanel")->ActiveSelf());
    Run(7.9);
    EXPECT_EQ(engine.CurrentScene(), "GameplayFinal 1");
    EXPECT_EQ(engine.TimeScale(), 1.0);
    Run(0.2);
    EXPECT_EQ(engine.CurrentScene(), "MainMenu");
    ASSERT_EQ(SceneTimes("MainMenu").size(), 1u);
    EXPECT_NEAR(SceneTimes("MainMenu").front() - pressed, game::UiManager::kHomeSeconds, kFrame);
    EXPECT_EQ(Errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Controller, HomeButton, ::testing::Bool(), [](const auto& info) {
    return info.param ? "WithController" : "WithoutController";
});

// Home from the pause panel: the menu comes with time running and the sound on.
TEST_F(UiManagerTest, HomeWhilePausedDoesNotLeaveTheMenuPaused) {
    auto& ui = OpenGameplay();
    ui.onClickPauseBtn();
    ui.Setting_Press("Pause");
    Frames(1);
    ui.Setting_Press("Home");
    ui.onClickHomeBtn();
    EXPECT_EQ(engine.TimeScale(), 1.0);
    EXPECT_FALSE(audio.OutputPaused());
    Run(8.1);
    EXPECT_EQ(engine.CurrentScene(), "MainMenu");
    EXPECT_EQ(engine.TimeScale(), 1.0);
    EXPECT_FALSE(audio.OutputPaused());
}

// Presses while the menu is on its way ask for no second interstitial, report no second
// "Home_Button_Clicked" and load the menu once, 8 s after the first press.
TEST_F(UiManagerTest, HomePressedRepeatedlyLoadsTheMenuOnce) {
    SetSwitch("Home_Interstital_Ad_Active", true);
    auto& ui = OpenGameplay();
    Mark();
    const double pressed = engine.GetTime().time;
    ui.onClickHomeBtn();
    ui.onClickHomeBtn();
    Run(4.0);
    ui.onClickHomeBtn();
    Run(3.95);
    ui.onClickHomeBtn();  // just before the load is due
    Run(8.0);

    EXPECT_THAT(Steps(), ElementsAre("event Home_Button_Clicked", "hideNativeBannerAd",
                                     "ShowAd(INTERSTITIAL)"));
    ASSERT_EQ(SceneTimes("MainMenu").size(), 1u);
    EXPECT_NEAR(SceneTimes("MainMenu").front() - pressed, game::UiManager::kHomeSeconds, kFrame);
}

// A pause during the wait holds the load; a second home press restores the time scale (it asks
// for nothing else), so the load comes and the menu is not left paused.
TEST_F(UiManagerTest, HomeAgainAfterAPauseDuringTheWaitLetsTheLoadGoOn) {
    auto& ui = OpenGameplay();
    ui.onClickHomeBtn();
    Run(3.0);
    ui.Setting_Press("Pause");
    Run(10.0);
    EXPECT_EQ(engine.CurrentScene(), "GameplayFinal 1");
    ui.onClickHomeBtn();
    EXPECT_EQ(engine.TimeScale(), 1.0);
    EXPECT_FALSE(audio.OutputPaused());
    Run(5.1);
    EXPECT_EQ(engine.CurrentScene(), "MainMenu");
    EXPECT_EQ(engine.TimeScale(), 1.0);
    EXPECT_EQ(SceneTimes("MainMenu").size(), 1u);
}

// A build without the menu scene: the refused load gives the gameplay screen back.
class UiManagerAlone : public testing_support::EngineFixture {};

TEST_F(UiManagerAlone, HomeIsPressableAgainWhenTheMenuCannotLoad) {
    auto& panel = engine.CreateObject("LoadingPanel");
    panel.SetActive(false);
    auto& ui = engine.CreateObject("UiManager").AddBehaviour<game::UiManager>();
    ui.loadingPanel = &panel;
    Frames(1);
    ui.onClickHomeBtn();
    EXPECT_TRUE(ui.HomePending());
    EXPECT_TRUE(panel.ActiveSelf());
    Run(8.1);
    EXPECT_TRUE(log->Contains("cannot load scene 'MainMenu': no scene has that name"));
    EXPECT_FALSE(ui.HomePending());
    EXPECT_FALSE(panel.ActiveSelf());
    ui.onClickHomeBtn();
    EXPECT_TRUE(ui.HomePending());
    EXPECT_TRUE(panel.ActiveSelf());
}

// Home on an inactive UiManager (a console call) starts no routine: the button is not stuck.
TEST_F(UiManagerAlone, HomeOnAnInactiveObjectLeavesNothingPending) {
    auto& object = engine.CreateObject("UiManager");
    auto& ui = object.AddBehaviour<game::UiManager>();
    Frames(1);
    object.SetActive(false);
    ui.onClickHomeBtn();
    EXPECT_FALSE(ui.HomePending());
    EXPECT_EQ(engine.TimeScale(), 1.0);
}

}  // namespace
