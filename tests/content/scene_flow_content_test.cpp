// The authored splash, "Loading" and "MainMenu" scenes: the ad controller that starts in the splash
// stays one instance through every load, and each menu control reaches its operation.

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/ad_constants.hpp"
#include "ads/ad_controller.hpp"
#include "analytics/timer_ad_controller.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "analytics/vexa_session_time_manager.hpp"
#include "content/scenes.hpp"
#include "game/session/scene_loader.hpp"
#include "platform/device/device_platform.hpp"
#include "platform/device/url_opener.hpp"
#include "platform/input/input.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/services/engine_analytics.hpp"
#include "platform/services/remote_config_service.hpp"
#include "platform/ui/click.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/widget.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using ::testing::ElementsAre;

// The systems a play installs that these scenes talk to, and the authored scenes.
class AuthoredScenes : public testing_support::EngineFixture {
  protected:
    // Both members are set from the engine, which the base class has already built. The analytics
    // service is added before the device platform because members are initialised in the order of
    // their declaration.
    AuthoredScenes()
        : cloud(engine.AddSystem<platform::AnalyticsService>(engine)),
          device(platform::DevicePlatform::Install(engine)) {
        ads::AdConstants::RestoreInitialValues();
        engine.AddSystem<platform::EngineAnalytics>(engine);
        engine.AddSystem<platform::RemoteConfigService>(engine);
        engine.AddSystem<platform::Input>(engine);
        engine.AddSystem<platform::UiSystem>(engine);
        content::RegisterScenes(engine);
    }
    // The constants are static, so values changed by the scenes would otherwise last into the next
    // test.
    ~AuthoredScenes() override { ads::AdConstants::RestoreInitialValues(); }

    // From the first scene to the menu, which is up 20 s later.
    void ToMenu() {
        // Loading the first scene is what brings the ad controller to life, so a test can use
        // LiveAdController() only after this.
        ASSERT_TRUE(engine.LoadSceneNow(content::FirstScene()));
        Run(20.1);
        ASSERT_EQ(engine.CurrentScene(), "MainMenu");
    }
    // Returns the whole result and not just a yes or no, so a test can also check why a tap was
    // refused, as the exit panel test does with InactiveParent.
    platform::ClickResult Tap(const std::string& path) {
        auto* object = engine.FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? platform::Click(engine, *object) : platform::ClickResult{};
    }
    // Keeps the order of recording and any repeats. Tests that compare the list with ElementsAre
    // therefore fail on an extra event as well as on a missing one.
    std::vector<std::string> CloudNames() const {
        std::vector<std::string> names;
        for (const auto& event : cloud.Events())
            names.push_back(event.name);
        return names;
    }

    // The engine owns the service; this is only a reference to it, valid as long as the engine is.
    platform::AnalyticsService& cloud;
    platform::DevicePlatform device;
};

TEST_F(AuthoredScenes, TheAdControllerStartsInTheSplashAndStaysOneInstanceThroughEveryLoad) {
    // What the callback finds at one scene load. The controller's address is kept so that the same
    // instance can be told from a new one that took its place.
    struct Seen {
        std::string scene;
        ads::AdController* controller;
        std::size_t controllers;
        std::size_t reporters;
    };
    std::vector<Seen> seen;
    // The handle is declared after the list, so it is destroyed first and the callback's reference
    // to the list stays valid. It must also be in place before ToMenu, or the splash load would be
    // missed.
    auto listening = engine.OnSceneLoaded([&](const std::string& name) {
        seen.push_back({name, ads::LiveAdController(),
                        engine.FindBehaviours<ads::AdController>(true).size(),
                        engine.FindBehaviours<analytics::VexaAnalysisManager>(true).size()});
    });

    ToMenu();
    ASSERT_TRUE(Tap("MenuCanvas/Play").Clicked());
    // The gameplay scene is reached about 8 s after the tap, with a tenth of a second to spare.
    Run(8.1);
    ASSERT_EQ(engine.CurrentScene(), "GameplayFinal 1");
    // Back to the menu, and even the splash once more: its second controller gives way.
    engine.LoadSceneNow("MainMenu");
    Frames(1);
    engine.LoadSceneNow(content::FirstScene());
    Frames(1);

    // Splash, loading, menu and gameplay make four loads; the menu and the splash loaded by hand
    // make six.
    ASSERT_EQ(seen.size(), 6u);
    auto* first = seen.front().controller;
    ASSERT_NE(first, nullptr);
    // The counts were taken inside the callback, so a second controller must be gone by the time
    // the load is announced, not some frames later.
    for (const auto& s : seen) {
        EXPECT_EQ(s.controller, first) << s.scene;
        EXPECT_EQ(s.controllers, 1u) << s.scene;
        EXPECT_EQ(s.reporters, 1u) << s.scene;
    }
    EXPECT_EQ(ads::LiveAdController(), first);
    EXPECT_EQ(engine.FindBehaviours<ads::AdController>(true).size(), 1u);
    ASSERT_NE(ads::LiveReporter(), nullptr);
    // Controller and reporter share one object, so whatever keeps that object through a load keeps
    // both.
    EXPECT_EQ(&ads::LiveReporter()->Object(), &first->Object());
    // The way to the menu records one "GameplayStart". The two loads at the end add just one more
    // between them, and the kept controller records no second "Game_Started".
    EXPECT_THAT(CloudNames(), ElementsAre("GameplayStart", "Game_Started",
                                          "User_Started_Playing_Gameplay", "GameplayStart"));
}

TEST_F(AuthoredScenes, OneSessionTrackerFromTheSplashOnAndTheCountdownInTheGameplayScene) {
    // The switch is set before any scene loads, so the timer in the gameplay scene finds it on
    // from its start.
    engine.GetSystem<platform::RemoteConfigService>()->SetValue("Ad_60_Sec_Ad", true);
    std::vector<std::size_t> trackers;
    auto listening = engine.OnSceneLoaded([&](const std::string&) {
        trackers.push_back(engine.FindBehaviours<analytics::VexaSessionTimeManager>(true).size());
    });
    int asks = 0;
    ToMenu();
    // The controller exists only once the splash has run, so listening starts at the menu and the
    // count leaves out anything asked before that.
    auto counting = ads::LiveAdController()->onShowAd.AddListener([&](ads::AdType) { ++asks; });
    EXPECT_TRUE(engine.FindBehaviours<analytics::TimerAdController>(true).empty());
    ASSERT_TRUE(Tap("MenuCanvas/Play").Clicked());
    Run(8.1);
    ASSERT_EQ(engine.CurrentScene(), "GameplayFinal 1");
    const auto timers = engine.FindBehaviours<analytics::TimerAdController>(true);
    // Must hold before the first element is read on the next line.
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_TRUE(timers[0]->timerActive);

    Run(100.0);  // some 128 s into the run, about 100 s into the gameplay
    EXPECT_THAT(trackers, ElementsAre(1u, 1u, 1u, 1u));  // splash, loading, menu, gameplay
    const auto names = CloudNames();
    // The run is 20.1 + 8.1 + 100 = 128.2 s long, so the two-minute mark at 120 s has been passed
    // and must be reported once, not in every later frame.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Session_2_Minutes"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Showing_Ad_After___Completed Timer"), 1);
    // The countdown asks through the same controller that was listened to in the menu, which shows
    // that it came through the load into gameplay.
    EXPECT_EQ(asks, 1);
}

TEST_F(AuthoredScenes, NewGameDeletesTheSavedDayAndStartsTheGameplayScene) {
    engine.Settings().SetInt("CurrentLevel", 4);
    engine.Settings().SetInt("RATE_KEY", 0);  // rated already: no star dialog stops time
    engine.Settings().SetInt("Coins", 90);
    ToMenu();
    ASSERT_TRUE(Tap("MenuCanvas/NewGame").Clicked());
    // The panel and the deleted day are checked before any frame runs: both belong to the tap,
    // while the scene itself changes later.
    EXPECT_TRUE(engine.FindByPath("MenuCanvas/LoadingPanel")->ActiveSelf());
    EXPECT_FALSE(engine.Settings().HasKey("CurrentLevel"));
    // Only the saved day is deleted. Other settings, such as the coins, outlast a new game.
    EXPECT_EQ(engine.Settings().GetInt("Coins"), 90);
    Run(8.1);
    EXPECT_EQ(engine.CurrentScene(), "GameplayFinal 1");
}

// The counterpart of the new game test, from the same saved day: the 4 must still be there after
// the gameplay scene has loaded, not just after the tap.
TEST_F(AuthoredScenes, ContinueKeepsTheSavedDay) {
    engine.Settings().SetInt("CurrentLevel", 4);
    engine.Settings().SetInt("RATE_KEY", 0);  // rated already: no star dialog stops time
    ToMenu();
    ASSERT_TRUE(Tap("MenuCanvas/Continue").Clicked());
    Run(8.1);
    EXPECT_EQ(engine.CurrentScene(), "GameplayFinal 1");
    EXPECT_EQ(engine.Settings().GetInt("CurrentLevel"), 4);
}

TEST_F(AuthoredScenes, StoreAndPrivacyControlsReachTheirOperations) {
    ToMenu();
    auto* menu = engine.FindBehaviour<game::sceneLoader>();
    ASSERT_TRUE(Tap("MenuCanvas/RateUs").Clicked());
    ASSERT_TRUE(Tap("MenuCanvas/MoreGames").Clicked());
    // The expected pages are read from the menu's own fields, so the test checks which control
    // opens which page and in what order, whatever the addresses are.
    EXPECT_THAT(device.urls.Opened(), ElementsAre(menu->storePageUrl, menu->developerPageUrl));
    ASSERT_TRUE(Tap("MenuCanvas/Privacy").Clicked());
    EXPECT_TRUE(log->Contains("Showing privacy options form."));
    // The privacy control adds no event: after three taps the list holds only the menu's event and
    // those of the first two controls.
    EXPECT_THAT(CloudNames(),
                ElementsAre("GameplayStart", "Rate_Us_Btn_Clicked", "More_Games_Btn_Clicked"));
}

TEST_F(AuthoredScenes, TheShopControlReportsAndPointsToVladsShop) {
    ToMenu();
    auto* note = engine.FindByPath("MenuCanvas/ShopNote");
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->ActiveSelf());
    // Tapped on screen, at its centre: nothing covers it.
    auto* shop = engine.FindByPath("MenuCanvas/Shop");
    ASSERT_NE(shop, nullptr);
    const platform::Rect rect = shop->GetBehaviour<platform::Widget>()->ScreenRect();
    // The centre is the lower corner plus half the size: an edge at 100 with a width of 80 gives
    // 140. Clicking a point rather than an object lets whatever lies on top take the tap, and the
    // result names what was hit.
    const auto tap = platform::ClickAt(engine, rect.Min() + rect.Size() * 0.5f);
    ASSERT_TRUE(tap.Clicked()) << tap.message;
    EXPECT_EQ(tap.object, "MenuCanvas/Shop");
    EXPECT_TRUE(note->ActiveSelf());
    EXPECT_THAT(CloudNames(), ElementsAre("GameplayStart", "Shop_Btn_Clicked"));
}

TEST_F(AuthoredScenes, ExitPanelOpensClosesAndQuits) {
    ToMenu();
    auto* panel = engine.FindByPath("MenuCanvas/ExitPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveSelf());
    // Its buttons cannot be tapped while it is closed.
    EXPECT_EQ(Tap("MenuCanvas/ExitPanel/Yes").outcome, platform::ClickOutcome::InactiveParent);
    ASSERT_TRUE(Tap("MenuCanvas/Exit").Clicked());
    EXPECT_TRUE(panel->ActiveSelf());
    ASSERT_TRUE(Tap("MenuCanvas/ExitPanel/No").Clicked());
    EXPECT_FALSE(panel->ActiveSelf());
    // "No" only closes the panel. It then has to be opened again, because "Yes" cannot be tapped
    // inside a closed panel.
    EXPECT_FALSE(engine.QuitRequested());
    ASSERT_TRUE(Tap("MenuCanvas/Exit").Clicked());
    ASSERT_TRUE(Tap("MenuCanvas/ExitPanel/Yes").Clicked());
    EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace
