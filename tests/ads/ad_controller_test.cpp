/*
 * Checks how a controller lives and talks to the rest of the game, on a fixture that already holds
 * one live controller with its engine, log and reporter. The notification lists and the
 * AdConstants values are static and outlast a test, so counts are compared with an earlier reading
 * and handlers that capture locals are unsubscribed before the test returns. Destruction takes
 * effect at the end of a frame, which is why Frames(1) stands between destroying an object and
 * checking that it is gone.
 */
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/ad_fixture.hpp"

namespace {

using ads::AdConstants;
using ads::AdController;

class AdControllerTest : public testing_support::AdFixture {};

TEST_F(AdControllerTest, FirstControllerWinsAndALaterOneDestroysItsOwnObject) {
    ASSERT_EQ(ads::LiveAdController(), &controller);
    auto& second = engine.CreateObject("Second").AddBehaviour<AdController>();
    // The Ref turns false once its object is destroyed, so the later checks need not touch
    // `second`, which refers to a dead behaviour by then.
    platform::Ref<platform::SceneObject> secondObject(second.Object());
    EXPECT_EQ(ads::LiveAdController(), &controller);
    EXPECT_TRUE(secondObject);  // gone only at the end of the frame
    Frames(1);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(ads::LiveAdController(), &controller);
}

TEST_F(AdControllerTest, TheDuplicateSubscribesNothing) {
    // The count already includes the first controller's own handler. Reading it again after the
    // frame also shows that tearing the duplicate down leaves that handler alone.
    const auto before = AdController::gaveRewardMethod.Count();
    engine.CreateObject("Second").AddBehaviour<AdController>();
    EXPECT_EQ(AdController::gaveRewardMethod.Count(), before);
    Frames(1);
    EXPECT_EQ(AdController::gaveRewardMethod.Count(), before);
}

TEST_F(AdControllerTest, OwnHandlersAreSubscribedWhileEnabled) {
    const std::pair<const platform::NotificationList*, const char*> own[] = {
        {&AdController::adsLoadingUIMethod, "OnAdLoadingComplete"},
        {&AdController::gaveRewardMethod, "RewardUser"},
        {&AdController::cancelRewardedAdMethod, "DontRewardUser"},
        {&AdController::noRewardedVideoMethod, "RewardedAdNotAvailable"},
    };
    for (const auto& [list, name] : own)
        EXPECT_TRUE(list->Contains(&controller, name)) << name;
    controller.SetEnabled(false);
    for (const auto& [list, name] : own)
        EXPECT_FALSE(list->Contains(&controller, name)) << name;
    controller.SetEnabled(true);
    for (const auto& [list, name] : own)
        EXPECT_TRUE(list->Contains(&controller, name)) << name;
}

TEST_F(AdControllerTest, KeepAcrossScenesDecidesWhetherItSurvivesALoad) {
    engine.RegisterScene("Next", [](platform::Engine&) {});
    engine.LoadSceneNow("Next");
    EXPECT_EQ(ads::LiveAdController(), &controller);

    // The survivor has to go first: while it lives, a fresh controller would be the duplicate and
    // destroy its own object.
    controller.Object().Destroy();
    Frames(1);
    EXPECT_EQ(ads::LiveAdController(), nullptr);

    // With the switch off, a fresh controller is unloaded with its scene.
    {
        auto batch = engine.BeginBatch();
        auto& made = engine.CreateObject("Local").AddBehaviour<AdController>();
        made.Active_KeepAcrossScenes = false;
    }
    ASSERT_NE(ads::LiveAdController(), nullptr);
    engine.LoadSceneNow("Next");
    EXPECT_EQ(ads::LiveAdController(), nullptr);
}

TEST_F(AdControllerTest, RaisingWithoutSubscribersDoesNothingAndRaisingCallsInOrder) {
    std::vector<int> calls;
    controller.StaticAdClosed();  // nobody listens: nothing happens
    int owners[2];
    AdController::staticAdClosedMethod.Subscribe(&owners[0], "a", [&] { calls.push_back(0); });
    AdController::staticAdClosedMethod.Subscribe(&owners[1], "b", [&] { calls.push_back(1); });
    AdController::staticAdClosedMethod.Unsubscribe(&owners[1], "never");  // unknown: unchanged
    controller.StaticAdClosed();
    EXPECT_EQ(calls, (std::vector<int>{0, 1}));
    // The lambdas hold a reference to the local `calls`, and the static list would keep them after
    // the test.
    AdController::staticAdClosedMethod.UnsubscribeAll(&owners[0]);
    AdController::staticAdClosedMethod.UnsubscribeAll(&owners[1]);
}

TEST_F(AdControllerTest, NotificationsRaisedFromTheSdkThreadWhileTheMainThreadSubscribes) {
    std::atomic<int> raised{0};
    std::atomic<bool> stop{false};
    std::thread sdk([&] {
        for (int i = 0; i < 2000; ++i)
            controller.VideoAdLoaded();
        stop = true;
    });
    int owner = 0;
    // The loop ends once the 2000 raises are done. How many of them meet a subscription depends on
    // thread timing, so `raised` is not checked; what counts is that both threads finish and the
    // list ends empty.
    while (!stop) {
        AdController::videoAdLoadMethod.Subscribe(&owner, "count", [&] { ++raised; });
        AdController::videoAdLoadMethod.Unsubscribe(&owner, "count");
    }
    sdk.join();
    EXPECT_EQ(AdController::videoAdLoadMethod.Count(), 0u);
}

TEST_F(AdControllerTest, ReporterMissingMeansAWarningAndNoCall) {
    controller.fbhandler.Reset();
    EXPECT_EQ(ads::LiveReporter(), nullptr);
    controller.CustomCloudEvent("Shop_Btn_Clicked");
    EXPECT_TRUE(CloudNames().empty());
    // By now LiveReporter() and CustomCloudEvent have each run once without a reporter, which
    // makes two warnings. The event is not kept for later: once the reporter is back, one name
    // arrives, not two.
    EXPECT_EQ(log->Texts(platform::LogLevel::Warning).size(), 2u);

    controller.fbhandler = &reporter;
    controller.CustomCloudEvent("Shop_Btn_Clicked");
    EXPECT_EQ(CloudNames(), (std::vector<std::string>{"Shop_Btn_Clicked"}));
}

TEST(AdConstantsTest, Colorize) {
    EXPECT_EQ(AdConstants::Colorize("Ads", "red", true), "<color=red><b>Ads</b></color>");
    EXPECT_EQ(AdConstants::Colorize("Ads", "#00ff00", false), "<color=#00ff00>Ads</color>");
}

TEST_F(AdControllerTest, InternetStatusNeedsBothTheCheckAndTheNetwork) {
    struct Case {
        bool checked;
        bool online;
        bool expected;
    };
    // The four rows are the truth table of "checked and online": an earlier successful check does
    // not help once the device is offline, and a reachable device does not help until a check has
    // succeeded.
    for (const Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true},
                         Case{false, false, false}}) {
        AdConstants::isInternetAvaialble = c.checked;
        device.device.SetOnline(c.online);
        EXPECT_EQ(AdConstants::GetInternetStatus(engine), c.expected)
            << "checked " << c.checked << " online " << c.online;
    }
}

TEST_F(AdControllerTest, RateMenuFollowsTheStoredKey) {
    EXPECT_TRUE(AdConstants::shouldDisplayRateMenu(engine));
    AdConstants::userHasRatedApp(engine);
    // The fallback of 1 tells a stored 0 from a missing key, which would read as 1 and fail here.
    EXPECT_EQ(engine.Settings().GetInt("RATE_KEY", 1), 0);
    EXPECT_FALSE(AdConstants::shouldDisplayRateMenu(engine));
}

}  // namespace
