// The rewarded formats through the simulated SDK: the two-call offer, the counter and the choice
// of format, the reward decision after an earned or an early-closed video, a failed show, no fill
// and no internet, each against exactly one grant or the no-reward path; the delivery in the
// gameplay scene and a duplicate controller that must not grant twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ad_counter_panel.hpp"
#include "ads/reward_receivers.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/services/remote_config_service.hpp"
#include "tests/support/ad_fixture.hpp"

namespace {

using ads::AdConstants;
using ads::AdController;
using ads::AdType;
using platform::AdFormat;
using platform::LogLevel;
using Shown = AdConstants::RewardedAdsShowState;

// Stands for the day manager and the cut scene: records what a granted reward reaches.
class RewardTaker : public platform::Behaviour,
                    public ads::RewardedCoinsReceiver,
                    public ads::RewardedSkipReceiver {
  public:
    void GiveRewardOnVideoAds(int rewardStatus) override {
        coins.push_back(rewardStatus);
        coinsAt.push_back(GetEngine().GetTime().realTime);
    }
    bool IsRegisteredSkipReceiver() const override { return true; }
    void Skip() override { ++skips; }
    std::vector<int> coins;
    std::vector<double> coinsAt;
    int skips = 0;
};

class RewardedTest : public testing_support::AdFixture {
  protected:
    static constexpr const char* kGateOpen =
        "------ Full-screen ads may be shown from now on -------";

    RewardedTest() : remote(engine.AddSystem<platform::RemoteConfigService>(engine)) {
        engine.GetResources().AddTemplate(
            "NoInternet",
            [](platform::Engine & e) -> auto& { return e.CreateObject("NoInternet"); });
        engine.GetResources().AddTemplate(
            "NoAd", [](platform::Engine & e) -> auto& { return e.CreateObject("NoAd"); });
        Frames(1);
        for (int i = 0; i < 60 && !log->Contains(kGateOpen); ++i)
            Run(1.0);
        EXPECT_TRUE(log->Contains(kGateOpen));
        Run(5.0);
        controller.ANDROID_Rewarded = "rewarded-unit";
        controller.ANDROID_Rewarded_Interstitial = "rewarded-interstitial-unit";
        controller.internetNotAvailable = "NoInternet";
        controller.rewardedAdNotAvailable = "NoAd";
        auto& counter = engine.CreateObject("RewardAdsCounter", &controllerObject);
        counter.SetActive(false);
        auto& panel = counter.AddBehaviour<ads::AdCounterPanel>();
        panel.countdownSeconds = 4;
        panel.rewardedChoice = true;
        controller.RewardAdsCounter = &counter;
        // Every load fills unless a test says otherwise.
        sdk.SetFill(AdFormat::Rewarded, true);
        sdk.SetFill(AdFormat::RewardedInterstitial, true);
        controller.canShowAds = true;
        controller.isFirstAdsFlowdone = true;
        AdConstants::isInternetAvaialble = true;
        for (auto* list : {&AdController::gaveRewardMethod, &AdController::cancelRewardedAdMethod,
                           &AdController::noRewardedVideoMethod}) {
            const std::string name = list == &AdController::gaveRewardMethod         ? "grant"
                                     : list == &AdController::cancelRewardedAdMethod ? "cancel"
                                                                                     : "none";
            list->Subscribe(this, "test", [this, name] {
                decisions.push_back(name);
                decidedAt.push_back(engine.GetTime().realTime);
            });
        }
        log->Clear();
    }
    ~RewardedTest() override {
        for (auto* list : {&AdController::gaveRewardMethod, &AdController::cancelRewardedAdMethod,
                           &AdController::noRewardedVideoMethod})
            list->Unsubscribe(this, "test");
    }

    void Offer() {
        controller.ShowRewardedAdWithOrWithoutConfirmatation(false);
        controller.ShowAd(AdType::REWARDED);
    }
    // Runs until the video on screen can be closed (and, when `toItsEnd`, has earned its reward),
    // then taps its close control.
    void CloseTheVideo(bool toItsEnd) {
        auto ready = [&] {
            const auto screen = sdk.FullScreenAdOnScreen();
            return screen && screen->closable &&
                   (!toItsEnd || (screen->secondsToReward && *screen->secondsToReward == 0.0));
        };
        for (int i = 0; i < 200 && !ready(); ++i)
            Run(0.25);
        ASSERT_TRUE(ready());
        ASSERT_TRUE(sdk.CloseFullScreenAd());
    }
    int Count(const std::string& decision) const {
        return static_cast<int>(std::count(decisions.begin(), decisions.end(), decision));
    }
    std::string OnScreen() const {
        const auto screen = sdk.FullScreenAdOnScreen();
        return screen ? std::string(platform::AdFormatName(screen->format)) : "";
    }

    platform::RemoteConfigService& remote;
    std::vector<std::string> decisions;
    std::vector<double> decidedAt;
};

TEST_F(RewardedTest, AnOfferLoadsBothFormatsBehindTheCounterAndShowsTheRewardedAd) {
    Offer();
    EXPECT_EQ(controller.RewardedAdTypeToShow, "Rewarded");
    EXPECT_TRUE(controller.RewardAdsCounter->ActiveSelf());
    EXPECT_TRUE(controller.isRewardedAdBeingRequested);
    EXPECT_TRUE(controller.isRewardedInterstitialAdBeingRequested);
    Run(4.5);
    EXPECT_FALSE(controller.RewardAdsCounter->ActiveSelf());
    EXPECT_EQ(OnScreen(), "rewarded");
    EXPECT_EQ(AdConstants::previousRewardedAdShown, Shown::Rewarded);
    EXPECT_TRUE(log->Contains("Showing rewarded ad."));
}

TEST_F(RewardedTest, EachWayAVideoEndsGivesExactlyOneDecisionThatCounts) {
    struct Row {
        const char* name;
        bool toItsEnd;
        int grants;
    };
    for (const Row& row : {Row{"watched to its end", true, 1}, Row{"closed early", false, 0}}) {
        SCOPED_TRACE(row.name);
        decisions.clear();
        AdConstants::previousRewardedAdShown = Shown::None;
        Offer();
        Run(4.5);
        ASSERT_EQ(OnScreen(), "rewarded");
        CloseTheVideo(row.toItsEnd);
        Run(1.0);
        EXPECT_EQ(Count("grant"), row.grants);
        EXPECT_EQ(Count("none"), 0);
        // The earned video is decided twice: the grant, then a cancel that changes nothing.
        EXPECT_EQ(Count("cancel"), 1);
        EXPECT_FALSE(AdConstants::sawRewarded);
        EXPECT_EQ(log->CountOf("------ WATCHED REWARDED AD ------") > 0, row.toItsEnd);
        log->Clear();
    }
}

TEST_F(RewardedTest, TheRewardedInterstitialDecidesOnlyOnCloseAndSeesALateEarnedNotification) {
    AdConstants::previousRewardedAdShown = Shown::Rewarded;  // the other format takes its turn
    Offer();
    Run(4.5);
    ASSERT_EQ(OnScreen(), "rewarded_interstitial");
    CloseTheVideo(false);
    Run(0.1);
    // The reward arrives after the close, within the decision's wait: it still counts, once.
    controller.Callback_RewardedInterstitialAdEarnedReward();
    Run(1.0);
    EXPECT_EQ(decisions, std::vector<std::string>{"grant"});
    EXPECT_FALSE(controller.rewardedInterstitialAd);  // the used ad is dropped

    // Arriving after the decision, it stays for the next one.
    decisions.clear();
    Offer();
    Run(4.5);
    ASSERT_EQ(OnScreen(), "rewarded");  // the turn goes back to the rewarded ad
    CloseTheVideo(false);
    Run(1.0);
    controller.Callback_RewardedInterstitialAdEarnedReward();
    EXPECT_TRUE(AdConstants::sawRewarded);
    EXPECT_EQ(decisions, std::vector<std::string>{"cancel"});
}

TEST_F(RewardedTest, NoFillAndAFailedShowEndInTheNoRewardPathOnce) {
    sdk.SetFill(AdFormat::Rewarded, false);
    sdk.SetFill(AdFormat::RewardedInterstitial, false);
    Offer();
    Run(4.0);
    EXPECT_TRUE(decisions.empty());
    Run(0.5);
    EXPECT_EQ(decisions, std::vector<std::string>{"none"});
    EXPECT_EQ(AdConstants::previousRewardedAdShown, Shown::None);
    EXPECT_EQ(log->CountOf("Ad Not Available"), 1u);
    EXPECT_EQ(log->CountOf("------ NO REWARDED AD AVAILABLE -------"), 1u);
    EXPECT_TRUE(engine.FindByPath("NoAd"));
    Run(10.5);
    EXPECT_FALSE(engine.FindByPath("NoAd"));  // the dialogue goes by itself
}

TEST_F(RewardedTest, AFailedShowIsNoRewardAndOfferedNoAdInstead) {
    Offer();
    Run(4.5);
    ASSERT_EQ(OnScreen(), "rewarded");
    CloseTheVideo(true);
    Run(1.0);
    decisions.clear();
    // The used video is still in its field: shown again, it fails.
    controller.ShowRewardedAdAfterCounter();
    Run(1.0);
    EXPECT_EQ(decisions, std::vector<std::string>{"none"});
    EXPECT_EQ(log->CountOf("(------ SHOWING FAILED REWARDED AD ------"), 1u);
    EXPECT_FALSE(controller.isRewardedAdBeingRequested);
}

TEST_F(RewardedTest, OfflineTheTwoCallsGetOneNoInternetAnswerAQuarterSecondLater) {
    device.device.SetOnline(false);
    const double asked = engine.GetTime().realTime;
    Offer();
    Offer();  // a second tap within the wait still gets one answer
    EXPECT_FALSE(controller.RewardAdsCounter->ActiveSelf());
    Run(1.0);
    ASSERT_EQ(decisions, std::vector<std::string>{"none"});
    EXPECT_NEAR(decidedAt[0] - asked, 0.25, 0.02);
    EXPECT_EQ(log->CountOf("Internet Not Available"), 1u);
    EXPECT_TRUE(engine.FindByPath("NoInternet"));
    EXPECT_EQ(sdk.Counts(AdFormat::Rewarded).requests, 0);
}

TEST_F(RewardedTest, AGrantInTheGameplaySceneSkipsTheCutSceneAndPaysEvenWhilePaused) {
    engine.RegisterScene("GameplayFinal 1", [](platform::Engine&) {});
    engine.LoadSceneNow("GameplayFinal 1");
    auto& taker = engine.CreateObject("DayManager").AddBehaviour<RewardTaker>();
    // A duplicate controller must not add its own delivery.
    engine.CreateObject("AdController").AddBehaviour<AdController>();
    Frames(2);
    Offer();
    Run(4.5);
    ASSERT_EQ(OnScreen(), "rewarded");
    engine.SetTimeScale(0.0);
    CloseTheVideo(true);
    Run(1.0);
    EXPECT_EQ(taker.coins, std::vector<int>{1});
    EXPECT_EQ(taker.skips, 1);
    EXPECT_EQ(controller.dayhandler.Get(), &taker);
    EXPECT_EQ(Count("grant"), 1);

    // Outside the gameplay scene a grant reaches nobody.
    engine.RegisterScene("MainMenu", [](platform::Engine&) {});
    engine.LoadSceneNow("MainMenu");
    controller.GaveReward();
    EXPECT_EQ(taker.coins.size(), 1u);
}

}  // namespace
