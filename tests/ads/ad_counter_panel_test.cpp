/*
 * Drives the count-down that stands before a full-screen ad, from the controller's request to what
 * the ad SDK records. EnableCounterBeforeAd raises the panel, the panel counts real seconds (three
 * unless a test changes it), and at the end the ad named by AdController::adtypeToShow is shown.
 * Load supplies an ad for the controller first, Run moves the clock, and Shows reads back the
 * SDK's history in order. That history grows through a test, so an expectation covers everything
 * since the start unless it takes a slice or the last entry.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ad_counter_panel.hpp"
#include "platform/services/ad_sdk.hpp"
#include "platform/ui/text.hpp"
#include "tests/support/ad_fixture.hpp"

namespace {

using ads::AdConstants;
using ads::AdController;

// Every interstitial load fills after half a second; a show stays on screen for five seconds and
// never fails by itself.
platform::AdSdkDefinition PredictableInterstitials() {
    platform::AdSdkDefinition definition;
    auto& format = definition.config.For(platform::AdFormat::Interstitial);
    format.fill = 1.0;
    // Both ends of the range are equal, so the delay is exactly 0.5 s and Load knows how long to
    // run.
    format.latency = {0.5, 0.5};
    format.showFailure = 0.0;
    format.duration = {5.0, 5.0};
    format.userCloses = false;  // each ad ends by itself after five seconds
    format.click = 0.0;
    return definition;
}

// The controller with its counter panel (as the scene places it) and an ad SDK to show real ads.
class CounterTest : public testing_support::AdFixture {
  protected:
    CounterTest()
        : sdk(engine.AddSystem<platform::AdSdk>(engine, PredictableInterstitials())),
          panelObject(engine.CreateObject("AdsCounterPanel", &controllerObject)) {
        // The panel is made inactive before its behaviours are added, so nothing counts until a
        // request raises it.
        panelObject.SetActive(false);
        counter = &panelObject.AddBehaviour<ads::AdCounterPanel>();
        text = &panelObject.AddBehaviour<platform::Text>();
        counter->counterText = text;
        controller.AdsCounterPanel = &panelObject;
        AdController::adtypeToShow = "Interstial";
    }
    // adtypeToShow is static and outlives the fixture; without this reset, a test that ends on
    // "Static" would pass that value on to tests outside this fixture.
    ~CounterTest() override { AdController::adtypeToShow = "Interstial"; }

    // Loads an interstitial ad object (the static ad is one too) on the SDK's worker thread.
    std::shared_ptr<platform::InterstitialAd> Load(const std::string& unit) {
        // The callback holds its own share of the slot, so a late answer would still have
        // somewhere valid to write. A load without an ad leaves the pointer null, and the check
        // below reports it.
        auto slot = std::make_shared<std::shared_ptr<platform::InterstitialAd>>();
        sdk.LoadInterstitialAd(unit, {}, [slot](auto ad, auto) { *slot = std::move(ad); });
        Run(0.5);
        EXPECT_NE(*slot, nullptr);
        return *slot;
    }

    // The SDK's record of what it was asked to show, and what it did, in order.
    std::vector<std::string> Shows() const {
        // An entry becomes "call result": a show carries the unit, a failure its reason, while
        // "opened" and "closed" carry nothing, hence the trailing space in "opened ". Other calls
        // in the history, such as loads, are left out.
        std::vector<std::string> out;
        for (const auto& entry : sdk.History())
            if (entry.call == "show" || entry.call == "opened" || entry.call == "show-failed" ||
                entry.call == "closed")
                out.push_back(entry.call + " " + entry.result);
        return out;
    }

    platform::AdSdk& sdk;
    platform::SceneObject& panelObject;
    ads::AdCounterPanel* counter = nullptr;
    platform::Text* text = nullptr;
};

class CounterTimingTest : public CounterTest, public ::testing::WithParamInterface<double> {};

TEST_P(CounterTimingTest, CountsDownInRealTimeThenShowsTheAdAndLeavesTheTimeScaleAlone) {
    controller.interstitialAd = Load("interstitial-unit");
    controller.isInterstitialAdBeingRequested = true;
    // The pause control asks for its interstitial and then stops scaled time.
    controller.EnableCounterBeforeAd();
    engine.SetTimeScale(GetParam());
    const double scaledStart = engine.GetTime().time;

    EXPECT_TRUE(panelObject.ActiveSelf());
    EXPECT_EQ(text->text, "Ad in 3");
    Run(1.0);
    EXPECT_EQ(text->text, "Ad in 2");
    Run(1.0);
    EXPECT_EQ(text->text, "Ad in 1");
    // 1.0 + 1.0 + 0.95 = 2.95 s, still short of three, so nothing has been asked of the SDK yet.
    // The next 0.05 s completes the count-down.
    Run(0.95);
    EXPECT_TRUE(panelObject.ActiveSelf());
    EXPECT_TRUE(Shows().empty());
    EXPECT_FALSE(AdConstants::IsAdWasShowing);

    Run(0.05);
    EXPECT_FALSE(panelObject.ActiveSelf());
    EXPECT_EQ(counter->SecondsLeft(), 0);
    // Just the request to show is recorded at this instant; "opened" follows a little later, as
    // the tests below see.
    EXPECT_EQ(Shows(), std::vector<std::string>{"show interstitial-unit"});
    EXPECT_TRUE(AdConstants::IsAdWasShowing);
    EXPECT_FALSE(controller.isInterstitialAdBeingRequested);
    EXPECT_EQ(engine.TimeScale(), GetParam());
    if (GetParam() == 0.0) {
        EXPECT_EQ(engine.GetTime().time, scaledStart);
    }
}

INSTANTIATE_TEST_SUITE_P(AtNormalSpeedAndPaused, CounterTimingTest, ::testing::Values(1.0, 0.0),
                         [](const auto& info) { return info.param == 0.0 ? "Paused" : "Normal"; });

TEST_F(CounterTest, ARequestDuringTheCountDownJoinsIt) {
    controller.interstitialAd = Load("interstitial-unit");
    controller.EnableCounterBeforeAd();
    // At 1.5 s the panel reads 2. A restart would put it back to 3 and keep it up past the next
    // 1.5 s, and the further three seconds would bring out a second show if one were pending.
    Run(1.5);
    controller.EnableCounterBeforeAd();
    EXPECT_EQ(text->text, "Ad in 2");  // not started again
    Run(1.5);
    EXPECT_FALSE(panelObject.ActiveSelf());
    Run(3.0);
    EXPECT_EQ(Shows(), (std::vector<std::string>{"show interstitial-unit", "opened "}));
}

TEST_F(CounterTest, ARequestWhileAnotherAdIsOnScreenIsRefusedByTheSdkAndKeepsItsAd) {
    controller.interstitialAd = Load("interstitial-unit");
    controller.staticAd = Load("static-unit");
    controller.EnableCounterBeforeAd();
    Run(3.5);
    ASSERT_EQ(Shows(), (std::vector<std::string>{"show interstitial-unit", "opened "}));

    // The interstitial is on screen for five seconds; the panel went off before it opened, so a
    // new request raises it again.
    AdController::adtypeToShow = "Static";
    controller.isStaticAdBeingRequested = true;
    controller.EnableCounterBeforeAd();
    EXPECT_TRUE(panelObject.ActiveSelf());
    // Counted from the first request: the interstitial is shown at 3 s and has opened by 3.5 s,
    // this count-down ends at 6.5 s while it is still up, and it has closed by 9 s, when the third
    // request is made.
    Run(3.5);
    EXPECT_EQ(Shows(),
              (std::vector<std::string>{"show interstitial-unit", "opened ", "show static-unit",
                                        "show-failed Another full-screen ad is on screen."}));
    EXPECT_FALSE(controller.isStaticAdBeingRequested);
    EXPECT_EQ(AdController::adtypeToShow, "Static");

    // Refused for another ad's sake, the static ad can still be shown once the screen is free.
    Run(2.0);
    EXPECT_EQ(Shows().back(), "closed ");
    EXPECT_TRUE(controller.staticAd->CanShowAd());
    controller.EnableCounterBeforeAd();
    Run(3.5);
    EXPECT_EQ(Shows().back(), "opened ");
}

TEST_F(CounterTest, WhenTheAdHasGoneByTheEndNothingIsShownAndTheFlagsStillChange) {
    controller.interstitialAd = Load("interstitial-unit");
    controller.isInterstitialAdBeingRequested = true;
    controller.EnableCounterBeforeAd();
    Run(1.0);
    controller.interstitialAd.reset();  // a reload replaced it during the count-down
    Run(2.0);
    EXPECT_TRUE(Shows().empty());
    EXPECT_FALSE(controller.isInterstitialAdBeingRequested);
    EXPECT_TRUE(AdConstants::IsAdWasShowing);
}

TEST_F(CounterTest, TheEndOfTheCountDownShowsTheFormatNamedExactly) {
    struct Row {
        const char* name;
        std::string adtypeToShow;
        std::vector<std::string> shows;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {"interstitial", "Interstial", {"show interstitial-unit"}, {}},
        {"static", "Static", {"show static-unit"}, {}},
        {"rewarded", "Rewarded", {}, {"Showing rewarded ad."}},
        {"the usual spelling", "Interstitial", {}, {}},
        {"lower case", "static", {}, {}},
        {"empty", "", {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both formats are loaded for every row, so an empty result means that the name was not
        // recognised, not that an ad was lacking.
        controller.interstitialAd = Load("interstitial-unit");
        controller.staticAd = Load("static-unit");
        // The history also holds the shows of earlier rows, so this row's part starts at the old
        // length.
        const auto before = Shows().size();
        AdController::adtypeToShow = row.adtypeToShow;
        log->Clear();
        controller.ShowAdAfterTheCounter();
        const auto shows = Shows();
        EXPECT_EQ(std::vector<std::string>(shows.begin() + before, shows.end()), row.shows);
        EXPECT_EQ(log->Texts(platform::LogLevel::Info), row.lines);
        EXPECT_EQ(AdController::adtypeToShow, row.adtypeToShow);
        Run(6.0);  // let a shown ad close before the next row
    }
}

TEST_F(CounterTest, WithoutAPanelTheAdFollowsAtOnce) {
    controller.interstitialAd = Load("interstitial-unit");
    controller.AdsCounterPanel.Reset();
    controller.EnableCounterBeforeAd();
    // No time runs before this check: the show happens inside the request itself.
    EXPECT_EQ(Shows(), std::vector<std::string>{"show interstitial-unit"});
    EXPECT_EQ(log->Texts(platform::LogLevel::Warning),
              std::vector<std::string>{
                  "AdController has no counter panel (AdsCounterPanel): the ad is shown at once"});
}

TEST_F(CounterTest, AZeroLengthCountDownShowsTheAdOnTheNextFrame) {
    controller.interstitialAd = Load("interstitial-unit");
    // A zero count still goes through the panel: the request raises it and the next frame ends it.
    counter->countdownSeconds = 0;
    controller.EnableCounterBeforeAd();
    EXPECT_TRUE(Shows().empty());  // never from inside the request
    Frames(1);
    EXPECT_EQ(Shows(), std::vector<std::string>{"show interstitial-unit"});
    EXPECT_FALSE(panelObject.ActiveSelf());
}

TEST_F(CounterTest, APanelDeactivatedDuringTheCountDownShowsNothingAndStartsAfreshNextTime) {
    controller.interstitialAd = Load("interstitial-unit");
    controller.EnableCounterBeforeAd();
    Run(2.0);
    // One second was left. Running two more shows that the count-down was dropped, and the next
    // request starts at 3 instead of picking up at 1.
    panelObject.SetActive(false);
    EXPECT_EQ(counter->SecondsLeft(), 0);
    Run(2.0);
    EXPECT_TRUE(Shows().empty());

    controller.EnableCounterBeforeAd();
    EXPECT_EQ(text->text, "Ad in 3");
    Run(3.0);
    EXPECT_EQ(Shows(), std::vector<std::string>{"show interstitial-unit"});
}

}  // namespace
