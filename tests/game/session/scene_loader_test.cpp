// The main menu: start-of-menu ads, new game and continue, play pressed twice, the store pages, the
// exit panel, each with and without the ad controller.

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/session/scene_flow_fixture.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the main menu's behaviour through its public methods and checks what it leaves behind:
// the current scene, the ad calls, the cloud event names, the opened addresses and the panels'
// active state. Tests that use switches, stored values or a missing ad controller set these up
// before opening the menu, because the opening itself already makes ad calls and reports
// GameplayStart. Run then moves time past the 8 s between a press and the gameplay scene. Where
// only a press matters, the log and the ad calls are cleared first, while the cloud names keep
// their GameplayStart entry.
class SceneLoaderTest : public session_testing::SceneFlowFixture {
  protected:
    // Matches whole names with exact case. The cast turns std::count's signed result into an
    // unsigned one, so it compares with 1u without mixing signs.
    std::size_t Count(const std::vector<std::string>& names, const std::string& name) const {
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
    }
    // The pointer from GetSystem is dereferenced unchecked, so the opener has to be registered
    // with the engine before a test calls this.
    platform::UrlOpener& Urls() { return *engine.GetSystem<platform::UrlOpener>(); }
};

TEST_F(SceneLoaderTest, MenuStartShowsItsAdsAndReportsInOrder) {
    // The app-open attempt right after another full-screen ad is skipped, and clears the mark.
    ads::AdConstants::IsAdWasShowing = true;
    OpenMenu();
    EXPECT_FALSE(ads::AdConstants::IsAdWasShowing);
    EXPECT_THAT(AdCalls(), ElementsAre("ShowBannerAd", "hideNativeBannerAd"));
    EXPECT_THAT(CloudNames(), ElementsAre("GameplayStart"));

    // The event comes between showing the banner and hiding the native banner.
    std::vector<std::string> order;
    // Banner calls and events come from different record kinds, and AdCalls and CloudNames each
    // list only their own. Walking all the records once keeps their order relative to each other.
    for (const auto& r : AllRecords()) {
        if (r["kind"] == "analytics")
            order.push_back("event " + r["name"].get<std::string>());
        if (r["kind"] == "test_banner_call")
            order.push_back("banner " + r["operation"].get<std::string>());
        // Not every record has a text field, so value() supplies an empty string instead of
        // failing on a missing key.
        const std::string text = r.value("text", "");
        // The manual connectivity check answers from the start-up's check: no address here.
        if (r["kind"] == "log" &&
            (text.starts_with("AdController.") || text == "Internet Not Available"))
            order.push_back(text);
    }
    // ElementsAre is exact: a log line starting with "AdController." would become an extra entry
    // and fail the test.
    EXPECT_THAT(order, ElementsAre("Internet Not Available", "banner ShowBannerAd",
                                   "event GameplayStart", "banner hideNativeBannerAd"));
}

TEST_F(SceneLoaderTest, ClearSavedDeletesOnlyTheSavedDayAndSaves) {
    auto& settings = engine.Settings();
    // CurrentLevel is the one key that has to go. The four after it, of both integer and string
    // type, have to survive with these values.
    settings.SetInt("CurrentLevel", 3);
    settings.SetInt("Coins", 250);
    settings.SetInt("wpn", 2);
    settings.SetInt("RATE_KEY", 1);
    settings.SetString("tROASINTERSTITIAL", "0.25");
    // SaveCount is reached through the in-memory class, not the general interface. A cast to a
    // reference throws if the engine holds another kind of settings, so the test cannot go on with
    // a wrong object.
    auto& memory = dynamic_cast<platform::MemorySettings&>(settings);
    // Taken after the five writes, so a higher count later can only come from what runs from the
    // menu's opening onwards.
    const int saves = memory.SaveCount();

    auto& menu = OpenMenu();
    menu.ClearSaved();
    menu.StartNewGame();
    // The load is due 8 s after the press; the extra 0.1 s keeps the check clear of frame
    // rounding.
    Run(8.1);

    EXPECT_EQ(engine.CurrentScene(), "GameplayFinal 1");
    EXPECT_FALSE(settings.HasKey("CurrentLevel"));
    EXPECT_EQ(settings.GetInt("Coins"), 250);
    EXPECT_EQ(settings.GetInt("wpn"), 2);
    EXPECT_EQ(settings.GetInt("RATE_KEY"), 1);
    EXPECT_EQ(settings.GetString("tROASINTERSTITIAL"), "0.25");
    // Only a rise is required, since other steps between the two readings may save as well.
    EXPECT_GT(memory.SaveCount(), saves);
}

TEST_F(SceneLoaderTest, ContinueKeepsTheSavedDay) {
    engine.Settings().SetInt("CurrentLevel", 3);
    // The counterpart of the deletion test: without ClearSaved before the press, day 3 has to come
    // through the scene change untouched.
    OpenMenu().ContinueGame();
    Run(8.1);
    EXPECT_EQ(engine.CurrentScene(), "GameplayFinal 1");
    EXPECT_EQ(engine.Settings().GetInt("CurrentLevel"), 3);
}

// A second press while the gameplay scene is on its way asks for no second interstitial, reports
// no second "Game_Started" and loads the scene once, 8 s after the first press.
TEST_F(SceneLoaderTest, PlayPressedTwiceLoadsTheGameplaySceneOnce) {
    // With the interstitial switched on, each accepted press would show an ad, so a repeated press
    // would be visible in the ad calls.
    SetSwitch("Play_Interstital_Ad_Active", true);
    auto& menu = OpenMenu();
    const double pressed = engine.GetTime().time;
    menu.ContinueGame();
    // The panel goes up with the press itself, not with the scene load 8 s later.
    EXPECT_TRUE(LoadingPanel().ActiveSelf());
    Run(4.0);
    menu.StartNewGame();
    Run(3.9);
    ASSERT_EQ(engine.CurrentScene(), "MainMenu");
    menu.ContinueGame();  // just before the load is due
    // The presses fall at 0, 4.0 and 7.9 s and the run ends at 15.9 s. If every press began a load
    // of its own, others would fall due at 12 and 15.9 s.
    Run(8.0);

    const auto names = SceneNames();
    EXPECT_EQ(Count(names, "GameplayFinal 1"), 1u);
    // A press that restarted the delay would put the load at 12 or 15.9 s instead of 8, far
    // outside the tolerance of one frame.
    EXPECT_NEAR(SceneTimes().back() - pressed, 8.0, 1.0 / 60.0);
    EXPECT_EQ(Count(CloudNames(), "Game_Started"), 1u);
    EXPECT_EQ(Count(AdCalls(), "ShowAd(INTERSTITIAL)"), 1u);
}

// A build without the gameplay scene: the refused load gives the menu back.
class SceneLoaderAlone : public testing_support::EngineFixture {};

TEST_F(SceneLoaderAlone, PlayIsPressableAgainWhenTheGameplaySceneCannotLoad) {
    auto& panel = engine.CreateObject("LoadingPanel");
    panel.SetActive(false);
    // The menu is built by hand because this fixture does not provide the menu scene. The panel is
    // assigned before the press, which switches it on.
    auto& menu = engine.CreateObject("Menu").AddBehaviour<game::sceneLoader>();
    menu.loadingPanel = &panel;
    menu.StartGame();
    EXPECT_TRUE(menu.LoadPending());
    Run(8.1);
    EXPECT_TRUE(log->Contains("cannot load scene 'GameplayFinal 1': no scene has that name"));
    // The refusal has to undo both effects of the press. If the pending mark stayed set, the next
    // press would be taken for a repeat and ignored.
    EXPECT_FALSE(menu.LoadPending());
    EXPECT_FALSE(panel.ActiveSelf());
    menu.StartGame();
    EXPECT_TRUE(menu.LoadPending());
    EXPECT_TRUE(panel.ActiveSelf());
}

// One row of the table: whether the switch is turned on before the menu opens, and the complete
// list of ad calls the press has to make.
struct InterstitialCase {
    std::string name;
    bool switchOn;
    std::vector<std::string> adCalls;
};

class PlayInterstitial : public SceneLoaderTest,
                         public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(PlayInterstitial, FollowsItsSwitchAndAlwaysReportsTheStart) {
    // The other case leaves the switch unset rather than writing false, so it covers a value that
    // was never provided.
    if (GetParam().switchOn)
        SetSwitch("Play_Interstital_Ad_Active", true);
    auto& menu = OpenMenu();
    log->Clear();
    // Opening the menu has already made banner calls; without this they would stand in front of
    // the ones the press makes.
    ClearAdCalls();
    menu.StartGame();
    EXPECT_EQ(AdCalls(), GetParam().adCalls);
    EXPECT_THAT(CloudNames(), ElementsAre("GameplayStart", "Game_Started"));
}

INSTANTIATE_TEST_SUITE_P(Switch, PlayInterstitial,
                         ::testing::Values(InterstitialCase{"On", true, {"ShowAd(INTERSTITIAL)"}},
                                           // A switch the service does not provide reads false.
                                           InterstitialCase{"Missing", false, {}}),
                         [](const auto& info) { return info.param.name; });

// onCalls are the ad calls expected when the panel opens, and noCalls those expected when the
// player answers No; the latter does not mean an absence of calls.
struct ExitCase {
    std::string name;
    bool nativeBannerSwitch;
    bool bannerSwitch;
    std::vector<std::string> onCalls;
    std::vector<std::string> noCalls;
};

class ExitPanelSwitches : public SceneLoaderTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitPanelSwitches, OpensAndClosesWithItsBanners) {
    SetSwitch("Native_Banner_Ad_Active", GetParam().nativeBannerSwitch);
    SetSwitch("Banner_Ad_Active", GetParam().bannerSwitch);
    auto& menu = OpenMenu();

    log->Clear();
    ClearAdCalls();
    menu.ExitPanelOn();
    EXPECT_TRUE(ExitPanel().ActiveSelf());
    EXPECT_TRUE(log->Contains("Exit_Button_Pressed"));
    EXPECT_EQ(AdCalls(), GetParam().onCalls);
    EXPECT_THAT(CloudNames(), ElementsAre("GameplayStart", "Exit_Panel_Click"));

    // Cleared a second time so that noCalls is compared with the calls of the answer alone, not
    // with those of the opening too.
    log->Clear();
    ClearAdCalls();
    menu.OnExitNo();
    EXPECT_FALSE(ExitPanel().ActiveSelf());
    EXPECT_EQ(AdCalls(), GetParam().noCalls);
    // Has to be checked before ExitGame, which sets the quit request that the last line expects.
    EXPECT_FALSE(engine.QuitRequested());

    menu.ExitGame();
    EXPECT_TRUE(engine.QuitRequested());
}

// With both switches on, the panel trades the banner for the native banner and No trades them
// back. The hide calls appear in both rows, so only the show calls depend on the switches.
INSTANTIATE_TEST_SUITE_P(
    Switches, ExitPanelSwitches,
    ::testing::Values(ExitCase{"BothOn",
                               true,
                               true,
                               {"showNativeBannerAd", "HideBannerAd"},
                               {"hideNativeBannerAd", "ShowBannerAd"}},
                      // With the banner switch off, No hides the native banner and shows none.
                      ExitCase{"BothOff", false, false, {"HideBannerAd"}, {"hideNativeBannerAd"}}),
    [](const auto& info) { return info.param.name; });

// The opened flag decides which half of the test runs: the address passed on unchanged, or nothing
// opened and an error logged.
struct AddressCase {
    std::string name;
    std::string url;
    bool opened;
};

class StoreLink : public SceneLoaderTest, public ::testing::WithParamInterface<AddressCase> {};

// The event is reported whether or not the address is fit to open; an unfit one is refused with
// an error line and never reaches the operating system.
TEST_P(StoreLink, OpensOnlyStoreAndWebAddresses) {
    auto& menu = OpenMenu();
    menu.OpenURL(GetParam().url, "Rate_Us_Btn_Clicked");
    EXPECT_THAT(CloudNames(), ElementsAre("GameplayStart", "Rate_Us_Btn_Clicked"));
    if (GetParam().opened) {
        EXPECT_THAT(Urls().Opened(), ElementsAre(GetParam().url));
        EXPECT_EQ(Records("open_url").size(), 1u);
    } else {
        EXPECT_THAT(Urls().Opened(), IsEmpty());
        EXPECT_THAT(Records("open_url"), IsEmpty());
        EXPECT_FALSE(log->Texts(platform::LogLevel::Error).empty());
    }
}

// The scheme alone does not decide. ShellText starts with https and MarketWithNothing with market,
// yet both are refused, one for the text after its address and the other for having nothing after
// its scheme.
INSTANTIATE_TEST_SUITE_P(
    Addresses, StoreLink,
    ::testing::Values(
        AddressCase{"Https", "https://play.google.com/store/apps/details?id=com.vexa.checkpoint",
                    true},
        AddressCase{"Http", "http://example.com/games", true},
        AddressCase{"Market", "market://details?id=com.vexa.checkpoint", true},
        AddressCase{"AppStore", "itms-apps://itunes.apple.com/app/id123", true},
        AddressCase{"Empty", "", false}, AddressCase{"File", "file:///etc/passwd", false},
        AddressCase{"Script", "javascript:alert(1)", false},
        AddressCase{"ShellText", "https://example.com/; rm -rf ~", false},
        AddressCase{"MarketWithNothing", "market://", false},
        AddressCase{"Command", "calc.exe", false}),
    [](const auto& info) { return info.param.name; });

TEST_F(SceneLoaderTest, StorePagesAreTheMenusSettings) {
    auto& menu = OpenMenu();
    // Both addresses are replaced after the menu has opened, so the buttons have to read the
    // fields at the moment of the press.
    menu.storePageUrl = "market://details?id=com.example.game";
    menu.developerPageUrl = "https://example.com/developer";
    menu.RateUs();
    menu.MoreGames();
    // The shop button only reports its event, which is why three presses leave two opened
    // addresses.
    menu.ShopBtnClicked();
    EXPECT_THAT(Urls().Opened(), ElementsAre("market://details?id=com.example.game",
                                             "https://example.com/developer"));
    EXPECT_THAT(CloudNames(), ElementsAre("GameplayStart", "Rate_Us_Btn_Clicked",
                                          "More_Games_Btn_Clicked", "Shop_Btn_Clicked"));
}

TEST_F(SceneLoaderTest, DefaultStorePagesAreFitToOpen) {
    game::sceneLoader defaults;
    // An empty optional means that Check has no objection. The menu object is created directly,
    // because only the initial values of its fields matter here.
    EXPECT_EQ(platform::UrlOpener::Check(defaults.storePageUrl), std::nullopt);
    EXPECT_EQ(platform::UrlOpener::Check(defaults.developerPageUrl), std::nullopt);
}

// Without the ad controller every scene change, panel, deletion, store page and the quit still
// happen, and no ad, banner or event does.
TEST_F(SceneLoaderTest, EverythingButAdsAndEventsWorksWithoutTheAdController) {
    // All three switches are on, so it is the missing controller and not a switch that keeps the
    // ads away.
    SetSwitch("Play_Interstital_Ad_Active", true);
    SetSwitch("Native_Banner_Ad_Active", true);
    SetSwitch("Banner_Ad_Active", true);
    // Removed before the menu opens, so that the menu's start-up also runs without a controller.
    RemoveAdController();
    engine.Settings().SetInt("CurrentLevel", 2);
    engine.Settings().SetInt("Coins", 40);

    auto& menu = OpenMenu();
    menu.RateUs();
    menu.MoreGames();
    menu.OpenURL("file:///etc/passwd", "More_Games_Btn_Clicked");
    menu.ShopBtnClicked();
    menu.ExitPanelOn();
    EXPECT_TRUE(ExitPanel().ActiveSelf());
    menu.OnExitNo();
    EXPECT_FALSE(ExitPanel().ActiveSelf());
    menu.ClearSaved();
    menu.StartNewGame();
    EXPECT_TRUE(LoadingPanel().ActiveSelf());
    Run(8.1);

    EXPECT_EQ(engine.CurrentScene(), "GameplayFinal 1");
    EXPECT_FALSE(engine.Settings().HasKey("CurrentLevel"));
    EXPECT_EQ(engine.Settings().GetInt("Coins"), 40);
    // The two are the rate and more-games pages; the file address is refused and the shop button
    // opens nothing.
    EXPECT_EQ(Urls().Opened().size(), 2u);
    EXPECT_THAT(AdCalls(), IsEmpty());
    EXPECT_THAT(CloudNames(), IsEmpty());
    EXPECT_THAT(EngineNames(), IsEmpty());
    // This line is logged when the panel opens with a controller present, so it disappears
    // together with the ads and events.
    EXPECT_FALSE(log->Contains("Exit_Button_Pressed"));
    // Only the refused address is an error; the missing controller is not a fault.
    EXPECT_EQ(log->Texts(platform::LogLevel::Error).size(), 1u);
    EXPECT_THAT(log->Texts(platform::LogLevel::Warning), IsEmpty());

    // The earlier menu reference belongs to a scene that has been left, so the menu is loaded
    // again and looked up afresh.
    engine.LoadSceneNow("MainMenu");
    engine.FindBehaviour<game::sceneLoader>()->ExitGame();
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(SceneLoaderTest, MissingPanelsAreWarnedAboutAndTheGameStillStarts) {
    // This scene holds a menu behaviour with neither panel assigned, so both panel references are
    // empty when they are used.
    engine.RegisterScene("BareMenu", [](platform::Engine& e) {
        e.CreateObject("Menu").AddBehaviour<game::sceneLoader>();
    });
    engine.LoadSceneNow("BareMenu");
    auto& menu = *engine.FindBehaviour<game::sceneLoader>();
    menu.ExitPanelOn();
    // An empty loadingPanel costs a warning but must not stop the press from scheduling the load.
    menu.StartGame();
    Run(8.1);
    EXPECT_EQ(engine.CurrentScene(), "GameplayFinal 1");
    EXPECT_TRUE(log->Contains("sceneLoader.exitPanel is not set"));
    EXPECT_TRUE(log->Contains("sceneLoader.loadingPanel is not set"));
}

}  // namespace
