// The controller's banners through the simulated SDK: requests, the kept view shown again, hides
// and destroys, fallbacks to background sizes, events arriving late, and the rate prompt.

#include <gtest/gtest.h>

#include "ads/banner_bg_manager.hpp"
#include "platform/services/remote_config_service.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/support/ad_fixture.hpp"

namespace {

using ads::AdConstants;
using ads::AdController;
using ads::BannerAdTypes;
using platform::AdFormat;
using platform::LogLevel;

// Adds a screen and a remote configuration to the shared ad fixture and gets the controller past
// its start-up, so that each test begins with no view, two ad units set and the internet flag on.
class BannerTest : public testing_support::AdFixture {
  protected:
    BannerTest()
        : ui(engine.AddSystem<platform::UiSystem>(engine)),
          remote(engine.AddSystem<platform::RemoteConfigService>(engine)) {
        // Both units are filled in before any show, because an empty unit keeps a show from making
        // a view or a request.
        controller.ANDROID_Banner = "banner-unit";
        controller.ANDROID_NativeBanner = "native-unit";
        Frames(1);  // the start-up's connectivity check has ended
        // Set by hand once the check is over, so that from here on each test chooses its own
        // connectivity.
        AdConstants::isInternetAvaialble = true;
    }

    // Counts what reached the simulated SDK, not calls to the controller: a show answered by the
    // kept view leaves the number unchanged.
    int Loads() const { return sdk.Counts(AdFormat::Banner).requests; }
    // Counts info lines equal to the whole text. A line that merely contains it does not count,
    // and a text never logged gives 0.
    std::size_t Lines(std::string_view text) const {
        std::size_t n = 0;
        for (const auto& line : log->Texts(LogLevel::Info))
            n += line == text ? 1 : 0;
        return n;
    }

    platform::UiSystem& ui;
    platform::RemoteConfigService& remote;
};

TEST_F(BannerTest, AStandardBannerLoadsReportsAndIsShownAgainWithoutANewLoad) {
    int successes = 0;
    // The event is a static member shared by all controllers, and the handler writes to a local,
    // so the test has to unsubscribe under the same owner and key before it returns.
    AdController::bannerLoadingSuccessfulMethod.Subscribe(this, "count", [&] { ++successes; });
    controller.ShowBannerAd();
    // No frame has run since the show: the request is pending, yet the view already exists with
    // its size.
    EXPECT_TRUE(controller.IsBannerAdBeingRequested());
    ASSERT_TRUE(controller.bannerView);
    EXPECT_EQ(controller.bannerView->GetSize(), platform::AdSize::Banner());
    EXPECT_EQ(controller.Banner_adSize, platform::AdSize::Banner());
    Run(2.0);
    EXPECT_FALSE(controller.IsBannerAdBeingRequested());
    EXPECT_EQ(Lines("------ REQUESTING BANNER AD -------"), 1u);
    EXPECT_EQ(Lines("------ BANNER AD LOADED -------"), 1u);
    EXPECT_EQ(successes, 1);
    // The reporter's default channel is the engine's analytics facility. One list: the two ends
    // of a search must come from the same vector.
    const auto names = EngineNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Ads_Analysis"), names.end());

    // A second handle on the view, to prove by identity that the later show reuses it and makes no
    // equal one.
    auto kept = controller.bannerView;
    controller.HideBannerAd();
    EXPECT_FALSE(kept->IsVisible());
    // Hiding takes the view off the screen but keeps its loaded ad, which is what makes the next
    // show free of a request.
    EXPECT_TRUE(controller.IsBannerAdAvailable());
    controller.ShowBannerAd();
    EXPECT_EQ(controller.bannerView, kept);
    EXPECT_TRUE(kept->IsVisible());
    // Showing the kept view raises the success event again, so successes reach 2 while the loads
    // stay at 1. Subscribers cannot take this event as a count of loads.
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(Loads(), 1);
    AdController::bannerLoadingSuccessfulMethod.Unsubscribe(this, "count");
}

TEST_F(BannerTest, TwoShowsBeforeTheLoadEndsIssueOneLoad) {
    controller.ShowBannerAd();
    // The number of lines after the first show. An equal number after the second proves that the
    // repeated call returned without logging anything.
    const auto lines = log->Texts(LogLevel::Info).size();
    controller.ShowBannerAd();
    EXPECT_EQ(log->Texts(LogLevel::Info).size(), lines);
    EXPECT_EQ(Loads(), 1);
}

TEST_F(BannerTest, EachKindHasItsUnitSizePositionAndLines) {
    // Three different values, so that a kind reading another kind's field would be caught: 1 gives
    // Bottom, 4 gives BottomLeft and 6 gives Center.
    controller.banner_Position = 1;
    controller.adaptiveBannerPosition = 4;
    controller.nativebannerPosition = 6;
    remote.SetValue("BigBanner_Ad_Active", true);
    controller.ShowBannerAd();
    controller.ShowAdaptiveBannerAd();
    controller.showNativeBannerAd();
    ASSERT_TRUE(controller.bannerView && controller.adaptiveBannerView &&
                controller.nativeBannerView);
    EXPECT_EQ(controller.bannerView->GetPosition(), platform::AdPosition::Bottom);
    EXPECT_EQ(controller.adaptiveBannerView->GetPosition(), platform::AdPosition::BottomLeft);
    EXPECT_EQ(controller.nativeBannerView->GetPosition(), platform::AdPosition::Center);
    // The adaptive banner has no unit of its own and shares the standard banner's; the native one
    // uses its own.
    EXPECT_EQ(controller.adaptiveBannerView->AdUnitId(), "banner-unit");
    EXPECT_EQ(controller.nativeBannerView->AdUnitId(), "native-unit");
    EXPECT_EQ(controller.adaptiveBannerView->GetSize().kind,
              platform::AdSize::Kind::LandscapeAdaptive);
    EXPECT_GT(controller.adaptiveBannerView->GetSize().width, 0);
    EXPECT_EQ(controller.nativeBannerView->GetSize(), platform::AdSize::MediumRectangle());
    Run(2.0);
    for (const char* line :
         {"------ REQUESTING ADAPTIVE BANNER AD -------",
          "------ ADAPTIVE BANNER AD LOADED -------", "------ REQUESTING NATIVE BANNER AD -------",
          "------ NATIVE BANNER AD LOADED -------"})
        EXPECT_EQ(Lines(line), 1u) << line;
}

TEST_F(BannerTest, TheNativeBannerNeedsItsRemoteSwitch) {
    // The switch has not been set yet, so this call must leave no view behind; the same call
    // succeeds once the value is true.
    controller.showNativeBannerAd();
    EXPECT_FALSE(controller.IsNativeBannerAdAvailable());
    remote.SetValue("BigBanner_Ad_Active", true);
    controller.showNativeBannerAd();
    EXPECT_TRUE(controller.IsNativeBannerAdAvailable());
}

TEST_F(BannerTest, NoRequestWithoutInternetAUnitOrTheKindsSwitch) {
    // One condition is broken at a time and restored before the next, so each missing view has a
    // single cause. The unit comes last because it is not put back.
    AdConstants::isInternetAvaialble = false;
    controller.ShowBannerAd();
    EXPECT_FALSE(controller.bannerView);
    AdConstants::isInternetAvaialble = true;
    AdConstants::showBannerAd = false;
    controller.ShowBannerAd();
    EXPECT_FALSE(controller.bannerView);
    AdConstants::showBannerAd = true;
    controller.ANDROID_Banner.clear();
    controller.ShowBannerAd();
    EXPECT_FALSE(controller.bannerView);
    EXPECT_EQ(Loads(), 0);
    EXPECT_EQ(Lines("------ REQUESTING BANNER AD -------"), 0u);
}

TEST_F(BannerTest, AFailedLoadDropsTheViewSoTheNextShowStartsAfresh) {
    int failures = 0;
    AdController::bannerLoadingFailedMethod.Subscribe(this, "count", [&] { ++failures; });
    // Makes the banner load fail. The controller then drops its view, and the show after the fill
    // returns has to make a new one.
    sdk.SetFill(AdFormat::Banner, false);
    controller.ShowBannerAd();
    Run(2.0);
    EXPECT_FALSE(controller.bannerView);
    EXPECT_FALSE(controller.IsBannerAdBeingRequested());
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Lines("------ LOAD FAILED BANNER AD -------"), 1u);
    sdk.SetFill(AdFormat::Banner, true);
    controller.ShowBannerAd();
    EXPECT_TRUE(controller.bannerView);
    // One request that failed and one that started afresh; the failure by itself caused no retry.
    EXPECT_EQ(Loads(), 2);
    AdController::bannerLoadingFailedMethod.Unsubscribe(this, "count");
}

TEST_F(BannerTest, ALateFailureOfADestroyedViewLeavesTheNewerViewAlone) {
    sdk.SetFill(AdFormat::Banner, false);
    controller.ShowBannerAd();
    auto first = controller.bannerView;
    // The failure is on its way to the main thread when the game destroys and asks again.
    sdk.AdvanceTo(engine.GetTime().realTime + 2.0);
    // The order matters: the failure has already happened on the SDK's clock but no frame has
    // delivered it, so it arrives when `bannerView` holds another view.
    controller.DestroyBannerAd(BannerAdTypes::BANNER);
    sdk.SetFill(AdFormat::Banner, true);
    controller.ShowBannerAd();
    auto second = controller.bannerView;
    ASSERT_TRUE(second);
    ASSERT_NE(first, second);
    Frames(1);
    EXPECT_EQ(controller.bannerView, second);
    EXPECT_FALSE(second->IsDestroyed());
    // The old view's failure must not clear the pending state either, or a further show could
    // issue a second load beside the running one.
    EXPECT_TRUE(controller.IsBannerAdBeingRequested());
    Run(4.0);  // the SDK's clock ran 2 s ahead
    EXPECT_TRUE(second->IsLoaded());
    EXPECT_FALSE(controller.IsBannerAdBeingRequested());
}

TEST_F(BannerTest, DestroyingDuringALoadLetsTheKindBeRequestedAgain) {
    controller.ShowBannerAd();
    // Destroying has to end the pending state as well as the view. If it stayed set, the next show
    // would be taken for a repeat and load nothing.
    controller.DestroyBannerAd(BannerAdTypes::BANNER);
    EXPECT_FALSE(controller.IsBannerAdBeingRequested());
    controller.ShowBannerAd();
    EXPECT_TRUE(controller.bannerView);
    EXPECT_EQ(Loads(), 2);
}

TEST_F(BannerTest, PaidEventsReportTheKindsRevenueNameWithTheValueTakenOnArrival) {
    controller.sendAdPaidEvents = true;
    reporter.analyticsType = analytics::AnalyticsType::CLOUD;
    controller.ShowAdaptiveBannerAd();
    Run(3.0);
    EXPECT_EQ(Lines("Adaptive Banner view paid 800 USD."), 1u);
    EXPECT_EQ(Lines("------ PAID EVENT Adaptive BannerAd -------"), 1u);
    EXPECT_EQ(Lines("Adaptive Banner view recorded an impression."), 1u);
    // The key is "tROASADAPTIVE". The default is "0", so the check fails both when nothing was
    // stored and when the stored value is zero.
    EXPECT_NE(engine.Settings().GetString("tROAS" + std::string("ADAPTIVE"), "0"), "0");
}

TEST_F(BannerTest, ALatePaidEventOfADestroyedViewIsReportedAndLeavesTheNewerViewAlone) {
    controller.sendAdPaidEvents = true;
    reporter.analyticsType = analytics::AnalyticsType::CLOUD;
    controller.ShowBannerAd();
    auto first = controller.bannerView;
    // Goes frame by frame and stops on the one that sees the load, because a longer run could
    // deliver the paid value before the destroy. The limit of 200 frames ends the loop if the load
    // never comes.
    for (int frame = 0; frame < 200 && !first->IsLoaded(); ++frame)
        Frames(1);
    ASSERT_TRUE(first->IsLoaded());
    EXPECT_EQ(Lines("Banner view paid 800 USD."), 0u);
    // The impression and its paid value come due; they reach the main thread after the destroy.
    sdk.AdvanceTo(engine.GetTime().realTime + 0.5);
    controller.DestroyBannerAd(BannerAdTypes::BANNER);
    controller.ShowBannerAd();
    auto second = controller.bannerView;
    Frames(1);
    // The revenue counts although its view is gone; what a late event must not do is touch the
    // newer view or its pending request.
    EXPECT_EQ(Lines("Banner view paid 800 USD."), 1u);
    EXPECT_EQ(controller.bannerView, second);
    EXPECT_FALSE(second->IsDestroyed());
    EXPECT_TRUE(controller.IsBannerAdBeingRequested());
}

TEST_F(BannerTest, HandlersAreDroppedOnceTheControllerIsGone) {
    controller.sendAdPaidEvents = true;
    controller.ShowBannerAd();
    // The load is still in flight here. From this point the test reads only the log, since the
    // controller goes away with its object.
    engine.Destroy(controllerObject);
    Frames(1);
    Run(3.0);
    EXPECT_EQ(Lines("------ BANNER AD LOADED -------"), 0u);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(BannerTest, EveryKindShowsHidesAndDestroysWithoutABackground) {
    remote.SetValue("BigBanner_Ad_Active", true);
    ASSERT_FALSE(controller.bannerBGScript);
    // Each kind goes through load, hide, show from the kept view and destroy. The destroys before
    // the first show and after the last must be harmless too, which the error count at the end
    // confirms.
    for (auto type : {BannerAdTypes::BANNER, BannerAdTypes::ADAPTIVE, BannerAdTypes::NATIVE}) {
        controller.DestroyBannerAd(type);  // nothing to destroy yet
        controller.ShowBannerAd(type);
        Run(2.0);
        controller.HideBannerAd(type);
        controller.ShowBannerAd(type);
        controller.DestroyBannerAd(type);
        controller.DestroyBannerAd(type);
    }
    controller.HideAdNetworkBannerAd();
    controller.DestroyAdNetworkNativeAd();
    controller.PromptRateMenu(false);
    Frames(2);
    EXPECT_FALSE(controller.bannerView || controller.adaptiveBannerView ||
                 controller.nativeBannerView);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(BannerTest, TheRatePromptHonoursRateKeyAndDestroysTheNativeBanner) {
    remote.SetValue("BigBanner_Ad_Active", true);
    int prompts = 0;
    AdController::reviewDialogMethod.Subscribe(this, "count", [&] { ++prompts; });
    controller.showNativeBannerAd();
    // Runs the method by its name, as a scene's button would. The prompt is raised within the
    // call, so no frame is needed before counting.
    controller.Invoke("PromptRateMenu");
    EXPECT_EQ(prompts, 1);
    EXPECT_FALSE(controller.nativeBannerView);
    // Records the rating first, so that the next prompt is withheld even when called with true and
    // the count stays at 1.
    AdConstants::userHasRatedApp(engine);
    controller.PromptRateMenu(true);
    EXPECT_EQ(prompts, 1);
    AdController::reviewDialogMethod.Unsubscribe(this, "count");
}

}  // namespace
