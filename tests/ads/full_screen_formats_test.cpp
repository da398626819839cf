// The static, interstitial and app-open ads through the simulated SDK: requests and their guards,
// the start-up chain and deferred requests, loads that fill or fail, shows with their
// notifications in order, overlapping loads, paid values, expired app-open ads and the return to
// the game with and without an ad.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/services/ad_app_open.hpp"
#include "platform/services/remote_config_service.hpp"
#include "tests/support/ad_fixture.hpp"

namespace {

using ads::AdConstants;
using ads::AdController;
using ads::AdType;
using platform::AdFormat;
using platform::LogLevel;

// Base state shared by the tests: start-up is over, the three ad units are set, ads are allowed,
// the simulated internet is on and the log is empty. A test can therefore count log lines and SDK
// requests from zero and changes only the flags it is about.
class FullScreenTest : public testing_support::AdFixture {
  protected:
    static constexpr const char* kGateOpen =
        "------ Full-screen ads may be shown from now on -------";

    // The order matters. Start-up runs while the controller has no units, so it sends no request
    // to the simulated SDK, and only afterwards are the units and flags filled in. Setting the
    // units earlier would let start-up load ads of its own and upset the tests that expect exact
    // request counts.
    FullScreenTest()
        : remote(engine.AddSystem<platform::RemoteConfigService>(engine)),
          blackScreen(engine.CreateObject("BlackScreen", &controllerObject)) {
        blackScreen.SetActive(false);
        // The start-up (without internet) runs to its first loading pass, which finds no units.
        Frames(1);
        // Steps one simulated second at a time, at most 60 times, so a gate line that never comes
        // ends in a failed expectation instead of an endless loop.
        for (int i = 0; i < 60 && !log->Contains(kGateOpen); ++i)
            Run(1.0);
        EXPECT_TRUE(log->Contains(kGateOpen));
        Run(5.0);
        controller.ANDROID_Static = "static-unit";
        controller.ANDROID_Interstitial = "interstitial-unit";
        controller.ANDROID_OPEN_ADS = "open-unit";
        controller.BlackScreen = &blackScreen;
        controller.canShowAds = true;
        // With this flag true, a finished static load doesn't go on to request an interstitial.
        // The start-up chain test sets it back to false to get that behaviour.
        controller.isFirstAdsFlowdone = true;
        AdConstants::isInternetAvaialble = true;
        log->Clear();
    }
    // The four lists are static members of AdController and so outlive the fixture, while handlers
    // subscribed in a test capture that test's local variables by reference. Removing them here
    // keeps a later test from calling into a dead stack frame.
    ~FullScreenTest() override {
        for (auto* list : {&AdController::staticAdClosedMethod, &AdController::videoAdClosedMethod,
                           &AdController::staticAdLoadMethod, &AdController::videoAdLoadMethod})
            list->Unsubscribe(this, "test");
    }

    // Runs until the ad on screen offers its close control, then taps it as the user would.
    void CloseTheAdOnScreen() {
        // Waits at most 60 steps of 0.5, that is 30 simulated seconds. The pointer is tested
        // before closable is read, as there may be no ad on screen yet.
        for (int i = 0;
             i < 60 && !(sdk.FullScreenAdOnScreen() && sdk.FullScreenAdOnScreen()->closable); ++i)
            Run(0.5);
        // A failed ASSERT leaves only this helper, not the calling test, which carries on with its
        // next line.
        ASSERT_TRUE(sdk.CloseFullScreenAd());
        Run(0.5);
    }
    std::size_t Count(std::string_view line) const { return log->CountOf(line); }
    // Counts entries in the SDK's call history by call name and format. The history keeps the
    // format as text, hence the conversion. Static ads are loaded under AdFormat::Interstitial, so
    // a count for that format covers both kinds.
    int SdkCalls(const std::string& call, AdFormat format) const {
        int n = 0;
        for (const auto& entry : sdk.History())
            n += entry.call == call && entry.format == platform::AdFormatName(format) ? 1 : 0;
        return n;
    }

    platform::RemoteConfigService& remote;
    platform::SceneObject& blackScreen;
};

// --- Request, load and load finished, per format ----------------------------------------------

struct Format {
    // One row per format. The texts are looked up in the log, so their odd brackets, double spaces
    // and spellings have to stay exactly as the controller writes them.
    const char* name;
    bool isStatic;
    const char* requesting;
    const char* loading;
    const char* loadedMarker;
    const char* failedMarker;
    const char* failedPrefix;
};

const Format kFormats[] = {
    {"static", true, "------ REQUESTING STATIC AD -------", "Loading static ad.",
     "------ STATIC AD LOADED -------", "(------  LOAD FAILED STATIC AD ------",
     "Static ad failed to load an ad with error : "},
    {"interstitial", false, "------ REQUESTING INTERSITIAL AD -------", "Loading interstitial ad.",
     "(------ INTERSTITIAL AD LOADED ------", "(------ LOAD FAILED INTERSTITIAL AD ------",
     "Interstitial ad failed to load an ad with error : "},
};

// Runs four passes, each of the two formats once with a fill and once without, and follows the
// in-flight flag from request to finish.
TEST_F(FullScreenTest, EachFormatRequestsOnceLoadsAndFinishesWithItsLines) {
    for (const Format& f : kFormats) {
        for (const bool fills : {true, false}) {
            SCOPED_TRACE(std::string(f.name) + (fills ? " fills" : " fails"));
            log->Clear();
            sdk.SetFill(AdFormat::Interstitial, fills);
            auto request = [&] {
                f.isStatic ? controller.RequestAndLoadStaticlAd()
                           : controller.RequestAndLoadInterstitialAd();
            };
            // Bound by reference, so the checks before and after the load read the controller's
            // current flag and not a copy taken here.
            bool& inFlight = f.isStatic ? controller.isStaticAdBeingRequested
                                        : controller.isInterstitialAdBeingRequested;
            request();
            EXPECT_TRUE(inFlight);
            request();  // during the load: nothing
            EXPECT_EQ(Count(f.requesting), 1u);
            EXPECT_EQ(Count(f.loading), 1u);
            Run(3.0);
            EXPECT_FALSE(inFlight);
            // Expected to be true after a failed load as well: the loaded flag means that the load
            // has finished. Whether there is an ad is told by the pointer checked below.
            EXPECT_TRUE(f.isStatic ? controller.isStaticAdLoaded : controller.isInterstitialLoaded);
            EXPECT_EQ(Count(fills ? f.loadedMarker : f.failedMarker), 1u);
            EXPECT_EQ(
                static_cast<bool>(f.isStatic ? controller.staticAd : controller.interstitialAd),
                fills);
            const auto errors = log->Texts(LogLevel::Error);
            EXPECT_EQ(errors.size(), fills ? 0u : 1u);
            // The size check above doesn't stop the test when it fails, so the list is tested
            // again before its first element is read.
            if (!fills && !errors.empty()) {
                EXPECT_EQ(errors[0],
                          std::string(f.failedPrefix) + "No ad to show. (code 3, platform.ads)");
            }
            // Both are destroyed whichever was used. An ad left from a filling pass would
            // otherwise still be held in the failing pass, where the pointer must be null.
            controller.DestroyStaticAd();
            controller.DestroyInterstitialAd();
        }
    }
}

TEST_F(FullScreenTest, GuardsThatFailLoadNothing) {
    struct Case {
        const char* what;
        std::function<void(AdController&)> set;
    };
    const Case cases[] = {
        {"no unit", [](AdController& c) { c.ANDROID_Static = c.ANDROID_Interstitial = ""; }},
        {"offline", [](AdController&) { AdConstants::isInternetAvaialble = false; }},
        {"switched off",
         [](AdController&) {
             AdConstants::showStaticAd = AdConstants::showInterstitialAd = false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the static switches the previous case changed. The good baseline is then rebuilt,
        // and the case's own setter runs last, so exactly one condition is wrong in each pass.
        AdConstants::RestoreInitialValues();
        AdConstants::isInternetAvaialble = true;
        controller.ANDROID_Static = "static-unit";
        controller.ANDROID_Interstitial = "interstitial-unit";
        c.set(controller);
        // Raised by hand so that the check below proves the guard cleared it; otherwise it would
        // pass on a flag that was never set.
        controller.isStaticAdBeingRequested = true;
        controller.RequestAndLoadStaticlAd();
        controller.RequestAndLoadInterstitialAd();
        EXPECT_FALSE(controller.isStaticAdBeingRequested);  // the static guard clears it
        EXPECT_FALSE(controller.isInterstitialAdBeingRequested);
    }
    EXPECT_EQ(sdk.Counts(AdFormat::Interstitial).requests, 0);
}

TEST_F(FullScreenTest, TheStartUpChainGoesFromTheStaticAdToTheInterstitial) {
    controller.isFirstAdsFlowdone = false;
    // Offline, the static request clears its flag and hands on to the interstitial, which does
    // nothing either.
    AdConstants::isInternetAvaialble = false;
    controller.RequestAndLoadStaticlAd();
    EXPECT_EQ(Count("Loading interstitial ad."), 0u);
    // Online, the finished static load asks for the interstitial.
    AdConstants::isInternetAvaialble = true;
    // Without a fill the static load ends in failure, which shows that the chain moves on after a
    // failed load too. The two requests expected at the end are one static and one interstitial,
    // counted under the same SDK format.
    sdk.SetFill(AdFormat::Interstitial, false);
    controller.RequestAndLoadStaticlAd();
    Run(3.0);
    EXPECT_EQ(Count("(------  LOAD FAILED STATIC AD ------"), 1u);
    EXPECT_EQ(Count("Loading interstitial ad."), 1u);
    Run(3.0);
    // The interstitial ends the chain: nothing further is loaded.
    EXPECT_EQ(sdk.Counts(AdFormat::Interstitial).requests, 2);
}

TEST_F(FullScreenTest, ARequestDuringARewardedLoadIsDeferredOnceAndDroppedByALoadThatFinishes) {
    controller.isRewardedAdBeingRequested = true;
    controller.RequestAndLoadStaticlAd();
    controller.RequestAndLoadStaticlAd();
    EXPECT_EQ(controller.methodstobeloaded, std::vector<AdType>{AdType::STATIC});
    EXPECT_EQ(Count("Loading static ad."), 0u);
    // Once the rewarded load is over, a static request removes its entry and loads.
    controller.isRewardedAdBeingRequested = false;
    controller.methodstobeloaded.push_back(AdType::REWARDED);
    controller.RequestAndLoadStaticlAd();
    // The list held STATIC and then REWARDED; the static request takes out only its own entry.
    EXPECT_EQ(controller.methodstobeloaded, std::vector<AdType>{AdType::REWARDED});
    Run(3.0);
    // The finished static load drops the deferred rewarded request without loading one.
    EXPECT_TRUE(controller.methodstobeloaded.empty());
    EXPECT_EQ(sdk.Counts(AdFormat::Rewarded).requests, 0);
}

// --- Show, close and show failure ---------------------------------------------------------------

TEST_F(FullScreenTest, TheStaticAdReloadsBeforeSayingItClosedAndTheInterstitialAfter) {
    std::vector<std::string> story;
    // The handler notes the in-flight flag at the moment of the notification, which is how the
    // test sees whether the reload began before or after it.
    AdController::staticAdClosedMethod.Subscribe(this, "test", [&] {
        story.push_back(std::string("static closed, reloading ") +
                        (controller.isStaticAdBeingRequested ? "yes" : "no"));
    });
    AdController::videoAdClosedMethod.Subscribe(this, "test", [&] {
        story.push_back(std::string("interstitial closed, reloading ") +
                        (controller.isInterstitialAdBeingRequested ? "yes" : "no"));
    });
    sdk.SetFill(AdFormat::Interstitial, true);
    controller.RequestAndLoadStaticlAd();
    controller.RequestAndLoadInterstitialAd();
    Run(3.0);
    for (const auto type : {AdType::STATIC, AdType::INTERSTITIAL}) {
        controller.ShowAd(type);  // no counter panel: the ad follows at once
        Run(1.0);
        EXPECT_TRUE(AdConstants::IsAdWasShowing);
        CloseTheAdOnScreen();
    }
    EXPECT_EQ(story, (std::vector<std::string>{"static closed, reloading yes",
                                               "interstitial closed, reloading no"}));
    for (const char* line :
         {"Static ad full screen content opened.", "(------ SHOWING STATIC AD ------",
          "Static ad full screen content closed.", "(------ CLOSED STATIC AD ------",
          "Interstitial ad full screen content opened.", "(------ SHOWING INTERSTITIAL AD ------",
          "Interstitial ad full screen content closed.", "(------ CLOSED INTERSTITIAL AD ------"})
        EXPECT_EQ(Count(line), 1u) << line;
    // One load from the request and one from the reload after closing. For the interstitial, this
    // shows that the "no" in the story means the reload comes after the notification, not that it
    // is left out.
    EXPECT_EQ(Count("Loading static ad."), 2u);
    EXPECT_EQ(Count("Loading interstitial ad."), 2u);
}

TEST_F(FullScreenTest, AShowThatFailsKeepsTheAdAndTheNextShowAsksForANewOne) {
    sdk.SetFill(AdFormat::Interstitial, true);
    controller.RequestAndLoadStaticlAd();
    controller.RequestAndLoadInterstitialAd();
    Run(3.0);
    controller.ShowStaticAd(false);
    Run(1.0);
    // The interstitial cannot open over the static ad.
    AdController::adtypeToShow = "Interstial";
    // Shows the kind named by adtypeToShow. The text set above is the key for the interstitial, so
    // its spelling counts.
    controller.ShowAdAfterTheCounter();
    Run(1.0);
    EXPECT_EQ(log->Texts(LogLevel::Error),
              std::vector<std::string>{"Interstitial ad failed to open full screen content with "
                                       "error : Another full-screen ad is on screen. (code 6, "
                                       "platform.ads)"});
    EXPECT_EQ(Count("(------ SHOWING FAILED INTERSTITIAL AD ------"), 1u);
    EXPECT_TRUE(controller.IsInterstitialAdAvailable());
    CloseTheAdOnScreen();
    // Spent by now, the kept interstitial cannot be shown: a show request loads a new one.
    const int before = sdk.Counts(AdFormat::Interstitial).requests;
    // Destroys the ad through its own object, so the controller still holds the pointer and has to
    // ask whether the ad can be shown.
    controller.interstitialAd->Destroy();  // as an expired one: the SDK says it cannot show
    controller.ShowInterstitialAd(false);
    EXPECT_EQ(Count("------ INTERSTITIAL AD IS NOT READY YET -------"), 1u);
    // The count in before was read after the static ad had closed, so that ad's reload, which uses
    // the same SDK format, is already in it. The one extra request is the interstitial's.
    EXPECT_EQ(sdk.Counts(AdFormat::Interstitial).requests, before + 1);
}

// --- Overlapping loads --------------------------------------------------------------------------

TEST_F(FullScreenTest, AFailedLoadNeverDropsTheAdAnOverlappingLoadBrought) {
    sdk.SetFill(AdFormat::Interstitial, true);
    controller.LoadAdStatic("static-unit");
    // Changed while the first load is in flight. The test relies on the simulated SDK settling the
    // fill when a load starts: the first load brings an ad and the second fails.
    sdk.SetFill(AdFormat::Interstitial, false);
    // LoadAdStatic is called directly because RequestAndLoadStaticlAd ignores a call made during a
    // load, so no overlap could arise through it.
    controller.LoadAdStatic("static-unit");  // the first one's in flight: a second load
    Run(3.0);
    ASSERT_TRUE(controller.staticAd);
    EXPECT_TRUE(controller.staticAd->CanShowAd());
    EXPECT_FALSE(controller.isStaticAdBeingRequested);
}

// Unlike the static and interstitial requests, a second app-open request during a load isn't
// ignored, so two ads arrive. One destroy call and one ad that can still be shown mean that
// neither leaks nor is lost.
TEST_F(FullScreenTest, OfTwoAppOpenLoadsTheNewestAdIsKeptAndTheOtherDestroyed) {
    sdk.SetFill(AdFormat::AppOpen, true);
    controller.RequestAndLoadOpenAd();
    controller.RequestAndLoadOpenAd();
    EXPECT_EQ(Count("Loading app open ad."), 2u);
    Run(3.0);
    ASSERT_TRUE(controller.openAd);
    EXPECT_TRUE(controller.openAd->CanShowAd());
    EXPECT_EQ(SdkCalls("destroy", AdFormat::AppOpen), 1);
}

// --- Paid values --------------------------------------------------------------------------------

TEST_F(FullScreenTest, PaidValuesReachTheReporterOnlyWhenSwitchedOn) {
    reporter.analyticsType = analytics::AnalyticsType::CLOUD;
    sdk.SetFill(AdFormat::Interstitial, true);
    for (const bool paid : {false, true}) {
        SCOPED_TRACE(paid ? "on" : "off");
        controller.sendAdPaidEvents = paid;
        log->Clear();
        controller.RequestAndLoadInterstitialAd();
        Run(3.0);
        controller.ShowInterstitialAd(false);
        CloseTheAdOnScreen();
        EXPECT_EQ(Count("Interstitial ad paid 9000 USD."), paid ? 1u : 0u);
        EXPECT_EQ(Count("(------ PAID EVENT INTERSTITIAL AD ------"), paid ? 1u : 0u);
        // The paid value arrives in millionths of the currency unit: 9000 / 1,000,000 = 0.009.
        EXPECT_EQ(Count("currentImpressionRevenue    0.009"), paid ? 1u : 0u);
        // Closing the ad started a reload. It has to finish before the next pass, whose own
        // request would be ignored while a load is in flight.
        Run(3.0);
    }
}

// --- App-open ad --------------------------------------------------------------------------------

TEST_F(FullScreenTest, AnExpiredAppOpenAdIsDroppedAndReplacedWithNothingLeftOnScreen) {
    // Shortened before the load, so that the ad has already expired when the show is tried after
    // the run below.
    controller.TIMEOUT = 1.0;
    sdk.SetFill(AdFormat::AppOpen, true);
    controller.RequestAndLoadOpenAd();
    Run(3.0);
    ASSERT_TRUE(controller.openAd);
    controller.ShowAdIfAvailable();
    // No ad opens here, so no close would follow to hide the backdrop; it must not be left
    // covering the game.
    EXPECT_FALSE(blackScreen.ActiveSelf());
    EXPECT_FALSE(controller.isOpenAdBeingRequested);
    EXPECT_EQ(Count("Showing app open ad."), 0u);
    EXPECT_EQ(Count("Loading app open ad."), 2u);
    EXPECT_EQ(SdkCalls("destroy", AdFormat::AppOpen), 1);
}

TEST_F(FullScreenTest, ReturningToTheGameShowsALoadedAppOpenAdButNotRightAfterAnotherAd) {
    remote.SetValue("AppOpen_Ad_Active", true);
    sdk.SetFill(AdFormat::AppOpen, true);
    sdk.SetFill(AdFormat::Interstitial, true);
    // Without an ad, a return asks for one and shows nothing.
    engine.SetFocus(false);
    // Losing and then regaining focus stands for one return to the game.
    engine.SetFocus(true);
    EXPECT_EQ(Count("Loading app open ad."), 1u);
    EXPECT_FALSE(blackScreen.ActiveSelf());
    Run(3.0);
    ASSERT_TRUE(controller.openAd);

    // After an interstitial, the first return is skipped and the second shows the ad.
    controller.RequestAndLoadInterstitialAd();
    Run(3.0);
    controller.ShowInterstitialAd(false);
    CloseTheAdOnScreen();
    engine.SetFocus(false);
    engine.SetFocus(true);
    // Showing the interstitial had set this flag. The first return uses it up by clearing it
    // instead of showing an ad, which is why the second return gets through.
    EXPECT_FALSE(AdConstants::IsAdWasShowing);
    EXPECT_EQ(Count("Showing app open ad."), 0u);
    engine.SetFocus(false);
    engine.SetFocus(true);
    EXPECT_EQ(Count("Showing app open ad."), 1u);
    EXPECT_TRUE(blackScreen.ActiveSelf());
    // For the app-open ad this flag also stays up while the ad is being shown, and drops when it
    // closes.
    EXPECT_TRUE(controller.isOpenAdBeingRequested);
    Run(1.0);
    EXPECT_EQ(Count("App open ad full screen content opened."), 1u);
    CloseTheAdOnScreen();
    EXPECT_EQ(Count("App open ad full screen content closed."), 1u);
    EXPECT_FALSE(blackScreen.ActiveSelf());
    EXPECT_FALSE(controller.isOpenAdBeingRequested);
    EXPECT_EQ(Count("Loading app open ad."), 2u);  // the next one, at once
}

TEST_F(FullScreenTest, ABackdropTheSceneTookAwayIsCheckedBeforeUse) {
    sdk.SetFill(AdFormat::AppOpen, true);
    controller.RequestAndLoadOpenAd();
    Run(3.0);
    // The controller's BlackScreen isn't reset here, so the controller itself has to notice that
    // the object is gone. The fixture's blackScreen reference must not be read after this either,
    // so this test checks the log instead of ActiveSelf.
    engine.Destroy(blackScreen);
    Frames(1);
    controller.ShowAdIfAvailable();
    EXPECT_EQ(Count("Showing app open ad."), 1u);
    EXPECT_TRUE(log->Contains(
        "AdController has no BlackScreen: the app-open ad is shown without a backdrop"));
    // The show must still run to its normal end without a backdrop, with the flag cleared on
    // closing.
    CloseTheAdOnScreen();
    EXPECT_FALSE(controller.isOpenAdBeingRequested);
}

}  // namespace
