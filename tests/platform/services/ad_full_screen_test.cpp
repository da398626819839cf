// The four full-screen formats: loads that fill or fail, the order of a show's notifications,
// shows that cannot happen, expiry and rewards.

#include <gtest/gtest.h>

#include "tests/platform/services/ad_sdk_fixture.hpp"

namespace {

using namespace platform;
using ad_sdk_testing::AdSdkFixture;
using ad_sdk_testing::PredictableConfig;
using ad_sdk_testing::With;

// Maps a handle type to its AdFormat. The primary template has no body, so a type without a
// specialization below fails to compile instead of testing the wrong format.
template <class Ad>
struct FormatOf;
template <>
struct FormatOf<InterstitialAd> {
    static constexpr AdFormat value = AdFormat::Interstitial;
};
template <>
struct FormatOf<RewardedAd> {
    static constexpr AdFormat value = AdFormat::Rewarded;
};
template <>
struct FormatOf<RewardedInterstitialAd> {
    static constexpr AdFormat value = AdFormat::RewardedInterstitial;
};
template <>
struct FormatOf<AppOpenAd> {
    static constexpr AdFormat value = AdFormat::AppOpen;
};

// Runs the shared tests once for each handle type. In a TYPED_TEST the base class depends on
// TypeParam, so inherited members are reached through this->.
template <class Ad>
class FullScreenFormat : public AdSdkFixture {
  protected:
    static constexpr AdFormat kFormat = FormatOf<Ad>::value;
    static constexpr bool kRewarded =
        std::is_same_v<Ad, RewardedAd> || std::is_same_v<Ad, RewardedInterstitialAd>;

    std::string Name() const { return std::string(AdFormatName(kFormat)); }
    // Lays `format` over this one format's section and leaves the rest predictable: a patch of
    // fill 0.5 keeps the 0.5 s latency and the 5 s show.
    nlohmann::json Config(const nlohmann::json& format) const {
        return With(PredictableConfig(), {{"ads", {{Name(), format}}}});
    }

    // Loads one ad and runs past its latency.
    std::shared_ptr<Ad> Loaded() {
        std::shared_ptr<Ad> ad;
        std::optional<AdError> error;
        // The callback writes to these two locals by reference, so the load has to finish before
        // they go out of scope: it takes 0.5 s and the run covers 1 s. After a failed load the
        // result is null.
        KeepLoaded(ad, error);
        Run(1.0);
        return ad;
    }
    void Show(Ad& ad) {
        // The branch that does not apply is dropped at compile time, so each handle needs just its
        // own form of Show. The cast to int keeps to_string from printing a floating amount with
        // six decimals.
        if constexpr (kRewarded)
            ad.Show([this](const Reward& r) {
                recorder.Add("reward " + std::to_string(static_cast<int>(r.amount)) + " " + r.type);
            });
        else
            ad.Show();
    }
};

using Formats = ::testing::Types<InterstitialAd, RewardedAd, RewardedInterstitialAd, AppOpenAd>;
TYPED_TEST_SUITE(FullScreenFormat, Formats);

TYPED_TEST(FullScreenFormat, FillOffFailsEveryLoadWithNoFillAndOnFillsEvery) {
    // At a rate of 0.5, five loads in a row would come out as expected by luck about once in 32,
    // so a switch without effect would very likely show up in one of the two loops.
    this->MakeSdk(this->Config({{"fill", 0.5}}));
    this->sdk->SetFill(this->kFormat, false);
    for (int i = 0; i < 5; ++i) {
        std::shared_ptr<TypeParam> ad;
        std::optional<AdError> error;
        this->KeepLoaded(ad, error);
        this->Run(1.0);
        EXPECT_FALSE(ad);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, AdErrorCode::NoFill);
        EXPECT_EQ(error->Code(), 3);
        EXPECT_EQ(error->message, "No ad to show.");
        EXPECT_EQ(error->ToString(), "No ad to show. (code 3, platform.ads)");
    }
    this->sdk->SetFill(this->kFormat, true);
    for (int i = 0; i < 5; ++i) {
        auto ad = this->Loaded();
        ASSERT_TRUE(ad);
        EXPECT_TRUE(ad->CanShowAd());
        EXPECT_EQ(ad->Format(), this->kFormat);
        EXPECT_EQ(ad->AdUnitId(), "unit-1");
        const auto info = ad->GetResponseInfo();
        ASSERT_TRUE(info);
        EXPECT_NE(info->adapterClassName, "SableMediationAdapter");  // not ready: never serves
        EXPECT_EQ(info->adUnitId, "unit-1");
    }
    const auto counts = this->sdk->Counts(this->kFormat);
    EXPECT_EQ(counts.requests, 10);
    EXPECT_EQ(counts.failures, 5);
    EXPECT_EQ(counts.fills, 5);
}

TYPED_TEST(FullScreenFormat, AnEmptyUnitIsAnInvalidRequest) {
    // Loads fill at rate 1.0 here, so the failure can come from nothing but the empty unit.
    this->MakeSdk();
    std::shared_ptr<TypeParam> ad;
    std::optional<AdError> error;
    this->KeepLoaded(ad, error, "");
    this->Run(1.0);
    EXPECT_FALSE(ad);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, AdErrorCode::InvalidRequest);
}

TYPED_TEST(FullScreenFormat, AShowRunsFromOpenedToClosedAndEarnsItsRevenue) {
    this->MakeSdk();
    auto ad = this->Loaded();
    ASSERT_TRUE(ad);
    this->Listen(*ad);
    std::optional<AdValue> paid;
    // Replaces the paid handler that Listen installed, so it has to be set after Listen and record
    // "paid" itself.
    ad->SetOnPaid([&paid, this](const AdValue& value) {
        paid = value;
        this->recorder.Add("paid");
    });
    this->Show(*ad);
    // Checked before a frame runs: the call to Show itself spends the ad.
    EXPECT_FALSE(ad->CanShowAd());
    this->Run(6.0);
    std::vector<std::string> expected = {"load-complete", "opened", "impression", "paid"};
    // Without rewardAfterClose the reward comes before "closed".
    if (this->kRewarded)
        expected.push_back("reward 10 coins");
    expected.push_back("closed");
    EXPECT_EQ(this->recorder.Events(), expected);
    ASSERT_TRUE(paid);
    const AdValue configured = this->sdk->Config().For(this->kFormat).revenue;
    EXPECT_EQ(paid->valueMicros, configured.valueMicros);
    EXPECT_EQ(paid->currencyCode, "USD");
    EXPECT_EQ(paid->precision, configured.precision);
    EXPECT_FALSE(ad->CanShowAd());
}

TYPED_TEST(FullScreenFormat, AnAdTheUserClosesStaysUntilItsCloseControlIsTapped) {
    nlohmann::json format = {{"userCloses", true}};
    if (this->kRewarded)
        format["rewardAfterClose"] = true;
    this->MakeSdk(this->Config(format));
    EXPECT_FALSE(this->sdk->FullScreenAdOnScreen());
    EXPECT_FALSE(this->sdk->CloseFullScreenAd());  // nothing on screen
    auto ad = this->Loaded();
    ASSERT_TRUE(ad);
    this->Listen(*ad);
    this->Show(*ad);
    this->Run(1.0);
    ASSERT_TRUE(this->sdk->FullScreenAdOnScreen());
    EXPECT_EQ(this->sdk->FullScreenAdOnScreen()->format, this->kFormat);
    EXPECT_FALSE(this->sdk->FullScreenAdOnScreen()->closable);
    EXPECT_FALSE(this->sdk->CloseFullScreenAd());  // its control does not show yet
    // This is 31 s after Show, well beyond the 5 s duration. With userCloses the end of that time
    // makes the ad closable instead of closing it, so no new event is recorded.
    this->Run(30.0);
    ASSERT_TRUE(this->sdk->FullScreenAdOnScreen());  // long over, still up
    EXPECT_TRUE(this->sdk->FullScreenAdOnScreen()->closable);
    std::vector<std::string> expected = {"load-complete", "opened", "impression", "paid"};
    EXPECT_EQ(this->recorder.Events(), expected);
    // The first call starts the close and returns true, but "closed" is recorded once frames run
    // again. A second call in between returns false, and the ad still reports a single close.
    EXPECT_TRUE(this->sdk->CloseFullScreenAd());
    EXPECT_FALSE(this->sdk->CloseFullScreenAd());  // closing already
    this->Run(1.0);
    expected.push_back("closed");
    if (this->kRewarded)
        expected.push_back("reward 10 coins");  // due after the close
    EXPECT_EQ(this->recorder.Events(), expected);
    EXPECT_FALSE(this->sdk->FullScreenAdOnScreen());
}

TYPED_TEST(FullScreenFormat, AnAdOnScreenWhoseHandleIsDroppedCanStillBeClosed) {
    this->MakeSdk(this->Config({{"userCloses", true}}));
    auto ad = this->Loaded();
    ASSERT_TRUE(ad);
    this->Listen(*ad);
    this->Show(*ad);
    // Drops the test's only pointer while the ad is up. The SDK has to keep the show going, and
    // Listen's handlers stay valid because they capture the recorder, not the ad.
    ad.reset();
    this->Run(31.0);
    ASSERT_TRUE(this->sdk->FullScreenAdOnScreen());
    EXPECT_TRUE(this->sdk->CloseFullScreenAd());
    this->Run(1.0);
    EXPECT_EQ(this->recorder.Events().back(), "closed");
    EXPECT_FALSE(this->sdk->FullScreenAdOnScreen());
}

TYPED_TEST(FullScreenFormat, AnAdIsShownAtMostOnce) {
    this->MakeSdk();
    auto ad = this->Loaded();
    ASSERT_TRUE(ad);
    this->Show(*ad);
    this->Run(6.0);
    // Listening starts after the first show is over, so its "closed" is not recorded and the last
    // event can come only from the second Show.
    this->Listen(*ad);
    this->Show(*ad);
    this->Run(1.0);
    EXPECT_EQ(this->recorder.Events().back(), "failed: The ad has already been shown.");
}

TYPED_TEST(FullScreenFormat, AFailedShowSpendsTheAd) {
    this->MakeSdk(this->Config({{"showFailure", 1.0}}));
    auto ad = this->Loaded();
    ASSERT_TRUE(ad);
    this->Listen(*ad);
    std::optional<AdError> failure;
    // Replaces Listen's failure handler, which is why the expected events hold the load and no
    // "failed" entry.
    ad->SetOnFullScreenContentFailed([&failure](const AdError& e) { failure = e; });
    this->Show(*ad);
    EXPECT_FALSE(ad->CanShowAd());
    this->Run(6.0);
    EXPECT_EQ(this->recorder.Events(), std::vector<std::string>{"load-complete"});
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, AdErrorCode::Internal);
    EXPECT_EQ(this->sdk->Counts(this->kFormat).showFailures, 1);
}

TYPED_TEST(FullScreenFormat, AnAdPastItsExpiryCannotBeShown) {
    this->MakeSdk(this->Config({{"expiry", 10.0}}));
    auto ad = this->Loaded();
    ASSERT_TRUE(ad);
    // The fill came at 0.5 s and Loaded ran to 1 s, so the two checks fall 8.5 s and 10.5 s after
    // the fill, on either side of the 10 s expiry.
    this->Run(8.0);
    EXPECT_TRUE(ad->CanShowAd());
    this->Run(2.0);
    EXPECT_FALSE(ad->CanShowAd());
    std::optional<AdError> failure;
    ad->SetOnFullScreenContentFailed([&failure](const AdError& e) { failure = e; });
    this->Show(*ad);
    this->Run(1.0);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, AdErrorCode::AdExpired);
}

using FullScreenAdTest = AdSdkFixture;

TEST_F(FullScreenAdTest, OnlyOneFullScreenAdIsOnScreenAtATime) {
    MakeSdk();
    std::shared_ptr<InterstitialAd> first;
    std::shared_ptr<AppOpenAd> second;
    std::optional<AdError> e1, e2;
    KeepLoaded(first, e1);
    KeepLoaded(second, e2);
    Run(1.0);
    ASSERT_TRUE(first && second);
    std::optional<AdError> refused;
    second->SetOnFullScreenContentFailed([&refused](const AdError& e) { refused = e; });
    first->Show();
    Run(1.0);
    second->Show();
    Run(1.0);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, AdErrorCode::AnotherAdShowing);
    EXPECT_TRUE(second->CanShowAd());  // not its fault: it can go on screen later
    // After this run 6 s have passed since the first Show, so its 5 s are over and the screen is
    // free.
    Run(4.0);
    // Takes over from the refusal handler. The first ad was never listened to, so the final
    // "closed" belongs to the second.
    Listen(*second);
    second->Show();
    Run(6.0);
    EXPECT_EQ(recorder.Events().back(), "closed");
}

TEST_F(FullScreenAdTest, AUserWhoLeavesEarlyEarnsNoReward) {
    // An earn chance of 0 makes the user leave before the reward is due. At the checks 10 of the
    // 20 s have run, so "closed" there is an early close and not the normal end.
    MakeSdk(
        With(PredictableConfig(), {{"ads", {{"rewarded", {{"earn", 0.0}, {"duration", 20.0}}}}}}));
    std::shared_ptr<RewardedAd> ad;
    std::optional<AdError> error;
    KeepLoaded(ad, error);
    Run(1.0);
    ASSERT_TRUE(ad);
    Listen(*ad);
    ad->Show([this](const Reward&) { recorder.Add("reward"); });
    Run(10.0);  // left after 40% of the 20 s
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"load-complete", "opened", "impression",
                                                           "paid", "closed"}));
    // The reward item describes what the ad offers, so it can be read though nothing was earned.
    EXPECT_EQ(ad->GetRewardItem().type, "coins");
    EXPECT_EQ(ad->GetRewardItem().amount, 10.0);
}

TEST_F(FullScreenAdTest, ALateRewardStillArrivesAfterTheHandleWasDroppedOnClose) {
    MakeSdk(With(PredictableConfig(),
                 {{"ads", {{"rewarded_interstitial", {{"rewardAfterClose", true}}}}}}));
    std::shared_ptr<RewardedInterstitialAd> ad;
    std::optional<AdError> error;
    KeepLoaded(ad, error);
    Run(1.0);
    ASSERT_TRUE(ad);
    // The handler clears `ad` while the reward is still outstanding, so the SDK has to keep the
    // reward handler alive without the game's pointer.
    ad->SetOnFullScreenContentClosed([this, &ad] {
        recorder.Add("closed");
        ad.reset();  // the game keeps no used ad; it does not destroy it either
    });
    ad->Show([this](const Reward&) { recorder.Add("reward"); });
    // Covers 5 s of show and 2 s for the late reward. Opened, impression and paid have no handler
    // here, so they are absent from the list.
    Run(7.0);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"load-complete", "closed", "reward"}));
}

TEST_F(FullScreenAdTest, ClicksAreReportedWhileTheAdIsOnScreen) {
    MakeSdk(With(PredictableConfig(), {{"ads", {{"interstitial", {{"click", 1.0}}}}}}));
    std::shared_ptr<InterstitialAd> ad;
    std::optional<AdError> error;
    KeepLoaded(ad, error);
    Run(1.0);
    ASSERT_TRUE(ad);
    Listen(*ad);
    ad->Show();
    Run(6.0);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"load-complete", "opened", "impression",
                                                           "paid", "clicked", "closed"}));
}

TEST_F(FullScreenAdTest, AFillRateBetweenNoneAndAllFillsSomeLoads) {
    MakeSdk(With(PredictableConfig(), {{"ads", {{"interstitial", {{"fill", 0.5}}}}}}));
    for (int i = 0; i < 40; ++i)
        sdk->LoadInterstitialAd("u", {}, {});
    Run(1.0);
    const auto counts = sdk->Counts(AdFormat::Interstitial);
    // Each load ends in exactly one way, so the two add up to 40. About 20 of each are expected
    // with a spread near 3, so the bound of 5 leaves a wide margin, while a rate stuck at 0 or 1
    // fails.
    EXPECT_EQ(counts.fills + counts.failures, 40);
    EXPECT_GT(counts.fills, 5);
    EXPECT_GT(counts.failures, 5);
}

}  // namespace
