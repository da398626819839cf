/*
 * Calls the analytics reporter directly and checks what reaches the cloud and engine sinks, the
 * log and the stored settings. The fixture puts the reporter on the CLOUD channel, so tests of
 * other channels set the type themselves. Paid revenue takes the longest path: micros become a
 * decimal amount, which is added to a total kept as text for each ad format; once the total
 * reaches 0.01 it is sent as one event and reset to 0. A failed send must not throw into the
 * caller, and for revenue it must not lose the total.
 */
#include <gtest/gtest.h>

#include "platform/storage/sqlite_settings.hpp"
#include "tests/support/ad_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using analytics::AnalyticsType;
using analytics::VexaAnalysisManager;
using platform::AnalyticsParameter;

class ReporterTest : public testing_support::AdFixture {
  protected:
    ReporterTest() { reporter.analyticsType = AnalyticsType::CLOUD; }

    // Needs at least one cloud event, since back() on an empty list is undefined; tests therefore
    // assert the names or count first.
    std::vector<AnalyticsParameter> LastParams() const { return cloud.Events().back().params; }
};

struct CatalogueCase {
    const char* label;
    std::function<void(VexaAnalysisManager&)> call;
    const char* event;
};

class Catalogue : public ReporterTest, public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P(Catalogue, SendsTheExactName) {
    GetParam().call(reporter);
    ASSERT_EQ(CloudNames(), (std::vector<std::string>{GetParam().event}));
    EXPECT_TRUE(LastParams().empty());
}

// The day, car and lever names carry the index followed by a literal 1, not the index plus one: 0
// gives 01, 1 gives 11, 9 gives 91 and 12 gives 121. CustomEvent passes its text through
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    DayWise, Catalogue,
    ::testing::Values(
        CatalogueCase{"Training0", [](auto& r) { r.TrainingComplete(0); },
                      "Day_01_Training_Complete"},
        CatalogueCase{"Training1", [](auto& r) { r.TrainingComplete(1); },
                      "Day_11_Training_Complete"},
        CatalogueCase{"Training9", [](auto& r) { r.TrainingComplete(9); },
                      "Day_91_Training_Complete"},
        CatalogueCase{"Training10", [](auto& r) { r.TrainingComplete(10); },
                      "Day_101_Training_Complete"},
        CatalogueCase{"Training12", [](auto& r) { r.TrainingComplete(12); },
                      "Day_121_Training_Complete"},
        CatalogueCase{"Arrest1", [](auto& r) { r.ArrestNpc01(2); }, "Day_21_Arrested_Npc_01"},
        CatalogueCase{"Arrest2", [](auto& r) { r.ArrestNpc02(0); }, "Day_01_Arrested_Npc_02"},
        CatalogueCase{"EnterVan", [](auto& r) { r.EnterPoliceVan(1); },
                      "Day_11_Entered_Police_Van"},
        CatalogueCase{"ExitVan", [](auto& r) { r.ExitPoliceVan(10); }, "Day_101_Exited_Police_Van"},
        CatalogueCase{"LevelStart", [](auto& r) { r.LevelStartAnalyticss(0); },
                      "Contraband_Day_01_Start"},
        CatalogueCase{"CarPassed", [](auto& r) { r.LevelCarsAnalyticss(5); }, "Car_Passed51"},
        CatalogueCase{"Lever", [](auto& r) { r.PullLeverDayWise(3, 4); },
                      "Current Day_31_Pulled Lever_41"},
        CatalogueCase{"Lever12", [](auto& r) { r.PullLeverDayWise(12, 0); },
                      "Current Day_121_Pulled Lever_01"},
        CatalogueCase{"Custom", [](auto& r) { r.CustomEvent("Crossed_Cars3"); }, "Crossed_Cars3"}),
    [](const auto& info) { return std::string(info.param.label); });

// The version value is the application version behind a "V_" prefix, and the memory value joins
// both arguments with an underscore. Sending the version also clears isFirstTime, which AdAnalysis
// relies on to send it once.
TEST_F(ReporterTest, ParameterisedEventsCarryTheirParameters) {
    reporter.GameVersion();
    reporter.checkGraphicMemory("Pixel", "1024");
    const auto events = cloud.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "Game_Version");
    EXPECT_EQ(events[0].params, (std::vector<AnalyticsParameter>{{"Version", "V_1.0.0"}}));
    EXPECT_EQ(events[1].name, "Graphic_Memory");
    EXPECT_EQ(events[1].params,
              (std::vector<AnalyticsParameter>{{"Device_Info_Memory", "Pixel_1024"}}));
    EXPECT_FALSE(reporter.isFirstTime);
}

TEST_F(ReporterTest, TypedOperationsFollowTheChannel) {
    struct Case {
        AnalyticsType type;
        std::vector<std::string> cloud;
        std::vector<std::string> engine;
        bool noAnalyticsLine;
    };
    // The same call has a different event name on each sink: "level_start" on the engine, "Levels"
    // on the cloud. SOCIAL and the out-of-range value 7 send nothing to either sink and stay
    // silent, while NONE logs that nothing was sent.
    const Case cases[] = {
        {AnalyticsType::ENGINE, {}, {"level_start"}, false},
        {AnalyticsType::CLOUD, {"Levels"}, {}, false},
        {AnalyticsType::SOCIAL, {}, {}, false},
        {AnalyticsType::NONE, {}, {}, true},
        {static_cast<AnalyticsType>(7), {}, {}, false},
    };
    for (const auto& c : cases) {
        cloud.Events();
        const auto cloudBefore = cloud.EventCount();
        const auto engineBefore = engineAnalytics.EventCount();
        log->Clear();
        reporter.analyticsType = c.type;
        reporter.LevelStartAnalysis("3");
        auto cloudNames = CloudNames();
        auto engineNames = EngineNames();
        // The sinks keep their events across the loop, so only the names added since the counts
        // were taken belong to this case.
        EXPECT_EQ(std::vector<std::string>(cloudNames.begin() + cloudBefore, cloudNames.end()),
                  c.cloud);
        EXPECT_EQ(std::vector<std::string>(engineNames.begin() + engineBefore, engineNames.end()),
                  c.engine);
        EXPECT_EQ(log->Contains("No analytics sent"), c.noAnalyticsLine);
    }
}

// The channel governs the ad event but not the version that goes with the first call: under NONE
// the version still reaches the cloud. The second call adds no other, hence a single name.
TEST_F(ReporterTest, FirstAdAnalysisAlsoSendsTheVersionWhateverTheChannel) {
    reporter.analyticsType = AnalyticsType::NONE;
    reporter.AdAnalysis("BANNER");
    reporter.AdAnalysis("BANNER");
    EXPECT_TRUE(log->Contains("No analytics sent"));
    EXPECT_EQ(CloudNames(), (std::vector<std::string>{"Game_Version"}));
}

TEST_F(ReporterTest, AFailedVersionSendIsTriedAgainByTheNextAdAnalysis) {
    cloud.FailWith("service down");
    reporter.AdAnalysis("STATIC");
    // isFirstTime is cleared only by a version send that succeeded, so the next call tries again.
    // The ad event of the failed call is not queued: after two calls just one "Ads_Analysis" is
    // present.
    EXPECT_TRUE(reporter.isFirstTime);
    EXPECT_TRUE(log->Contains("service down"));
    cloud.FailWith(std::nullopt);
    reporter.AdAnalysis("STATIC");
    EXPECT_EQ(CloudNames(), (std::vector<std::string>{"Ads_Analysis", "Game_Version"}));
    EXPECT_FALSE(reporter.isFirstTime);
}

// Gameplay code calls these directly, so a failing cloud service must cost only the event, with no
// exception getting out.
TEST_F(ReporterTest, ADayWiseSendThatFailsDoesNotStopTheCaller) {
    cloud.FailWith("quota exceeded");
    EXPECT_NO_THROW(reporter.TrainingComplete(0));
    EXPECT_NO_THROW(reporter.PullLeverDayWise(1, 1));
    EXPECT_TRUE(CloudNames().empty());
}

// These two go to the engine sink although the channel is CLOUD. The parameter key is the version
// itself and the value is the state; cross-promotion joins its two arguments with an underscore.
TEST_F(ReporterTest, EngineFacilityEventsCarryTheVersionKey) {
    reporter.AdStates("REWARDED");
    reporter.CrossPromoAds("CP_REWARD", "Shown");
    const auto events = engineAnalytics.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "Ads_States");
    EXPECT_EQ(events[0].params, (std::vector<AnalyticsParameter>{{"1.0.0", "REWARDED"}}));
    EXPECT_EQ(events[1].params, (std::vector<AnalyticsParameter>{{"1.0.0", "CP_REWARD_Shown"}}));
}

// --- Paid revenue
// ---------------------------------------------------------------------------------

class PaidRevenue : public ReporterTest {
  protected:
    // Without this switch a payment is neither stored nor sent, so the tests below would see no
    // total at all.
    PaidRevenue() { controller.sendAdPaidEvents = true; }
    // Amounts are in millionths of the currency unit: 4000 micros are 0.004, and the sending
    // threshold of 0.01 is 10000 micros.
    void Pay(const std::string& format, std::int64_t micros) {
        reporter.PaidAdAnalytics(format, std::string("AdMobAdapter"), {micros, "USD", "Precise"});
    }
    std::string Stored(const std::string& format) { return reporter.getAdValue(format); }
};

TEST_F(PaidRevenue, AccumulatesBelowTheThresholdThenSendsAndResets) {
    Pay("STATIC", 4000);
    EXPECT_EQ(Stored("STATIC"), "0.004");
    Pay("STATIC", 4000);
    EXPECT_EQ(Stored("STATIC"), "0.008");
    EXPECT_TRUE(CloudNames().empty());
    // The third payment makes 0.008 + 0.004 = 0.012, which passes 0.01. The event carries the
    // whole sum rather than the last payment, and the stored total starts again from "0".
    Pay("STATIC", 4000);
    EXPECT_EQ(Stored("STATIC"), "0");
    ASSERT_EQ(CloudNames(), (std::vector<std::string>{"paid_ad_impressions_new"}));
    EXPECT_EQ(LastParams(), (std::vector<AnalyticsParameter>{{"value", 0.012},
                                                             {"currency", "USD"},
                                                             {"precision", "Precise"},
                                                             {"network", "AdMobAdapter"}}));
    EXPECT_TRUE(log->Contains("currentImpressionRevenue    0.004"));
    EXPECT_TRUE(log->Contains("previousTroasCache    0.008"));
    EXPECT_TRUE(log->Contains("currentTroasCache    0.012"));
}

// The threshold is inclusive: a total equal to 0.01 is sent, without waiting to exceed it.
TEST_F(PaidRevenue, ExactlyOneHundredthIsSentAtOnce) {
    Pay("INTERSTITIAL", 10000);
    EXPECT_EQ(CloudNames(), (std::vector<std::string>{"paid_ad_impressions_new"}));
    EXPECT_EQ(Stored("INTERSTITIAL"), "0");
}

// The reporter reads the switch through what the registered controller handed it: a reporter
// no controller holds, or one whose controller is gone, reports no revenue.
TEST_F(PaidRevenue, ARevenueNeedsTheSwitchOfALiveController) {
    auto& stray = engine.CreateObject("Stray").AddBehaviour<VexaAnalysisManager>();
    stray.analyticsType = AnalyticsType::CLOUD;
    auto pay = [&stray] {
        stray.PaidAdAnalytics("STATIC", std::string("AdMobAdapter"), {20000, "USD", "Precise"});
    };
    // 0.02 is above the threshold, so only the missing switch can hold this payment back. The same
    // amount is used in each call below.
    pay();
    EXPECT_TRUE(CloudNames().empty());

    controller.fbhandler = &stray;
    // Must follow the assignment of fbhandler, because the switch goes to the reporter the
    // controller holds at that moment.
    controller.HandPaidEventsSwitchToReporter();
    pay();
    EXPECT_EQ(CloudNames().size(), 1u);

    engine.Destroy(controllerObject);
    Frames(1);
    pay();
    EXPECT_EQ(CloudNames().size(), 1u);
}

// Three payments of 0.004 would pass the threshold if they were counted. The absent key, "tROAS"
// followed by the format, shows that none was even stored.
TEST_F(PaidRevenue, SwitchOffOrOtherChannelsLeaveTheTotalAlone) {
    controller.sendAdPaidEvents = false;
    Pay("STATIC", 4000);
    controller.sendAdPaidEvents = true;
    reporter.analyticsType = AnalyticsType::ENGINE;
    Pay("STATIC", 4000);
    reporter.analyticsType = AnalyticsType::NONE;
    Pay("STATIC", 4000);
    EXPECT_FALSE(engine.Settings().HasKey("tROASSTATIC"));
    EXPECT_TRUE(CloudNames().empty());
    EXPECT_TRUE(log->Contains("No analytics sent"));
}

// BANNER reaches 0.012 and is reset, while the 0.006 of STATIC stays. A shared total would have
// been sent at the second payment.
TEST_F(PaidRevenue, FormatsAccumulateSeparately) {
    Pay("BANNER", 6000);
    Pay("STATIC", 6000);
    Pay("BANNER", 6000);
    EXPECT_EQ(Stored("BANNER"), "0");
    EXPECT_EQ(Stored("STATIC"), "0.006");
}

TEST_F(PaidRevenue, StoredTextsFromElsewhereStillCount) {
    struct Case {
        const char* stored;
        const char* after;  // after 1000 micros more
    };
    // The first four texts all read as 0.005: outer spaces, a decimal comma, an exponent, and a
    // plus sign with a trailing zero are accepted. The last two count as 0, so only the new 0.001
    // remains. The sum is written back in plain form, and each stays below the threshold.
    for (const Case c : {Case{" 0.005 ", "0.006"}, Case{"0,005", "0.006"}, Case{"5e-3", "0.006"},
                         Case{"+0.0050", "0.006"}, Case{"garbage", "0.001"}, Case{"", "0.001"}}) {
        reporter.setAdValue("NATIVE", c.stored);
        Pay("NATIVE", 1000);
        EXPECT_EQ(Stored("NATIVE"), c.after) << "stored '" << c.stored << "'";
    }
    EXPECT_TRUE(log->ContainsSubstring("is not a decimal number: counted as 0"));
}

// A negative amount is rejected before it is added: the total stays 0.004 instead of falling to
// -0.016, and an error is logged.
TEST_F(PaidRevenue, NegativeRevenueIsRefusedAndTheTotalKept) {
    Pay("REWARDED", 4000);
    Pay("REWARDED", -20000);
    EXPECT_EQ(Stored("REWARDED"), "0.004");
    EXPECT_FALSE(log->Texts(platform::LogLevel::Error).empty());
}

TEST_F(PaidRevenue, AFailedSendKeepsTheNewSumForTheNextImpression) {
    cloud.FailWith("offline");
    Pay("OPEN_AD", 8000);
    // The sum reaches 0.016 and a send is tried. Its failure leaves the sum stored without a
    // reset, so the next 0.001 makes 0.017 and goes out in one event, with nothing lost or counted
    // twice.
    Pay("OPEN_AD", 8000);
    EXPECT_EQ(Stored("OPEN_AD"), "0.016");
    cloud.FailWith(std::nullopt);
    Pay("OPEN_AD", 1000);
    EXPECT_EQ(Stored("OPEN_AD"), "0");
    EXPECT_EQ(LastParams().front(), (AnalyticsParameter{"value", 0.017}));
}

TEST_F(PaidRevenue, TheTotalOutlivesARestart) {
    testing_support::TempFolder folder;
    const auto file = folder.Path() / "settings.db";
    engine.SetSettings(platform::SqliteSettings::Open(file, engine.GetLog()));
    Pay("ADAPTIVE", 3000);
    // Saved before the same file is opened again, so the new store has the total to read. The
    // later 0.007 then completes exactly 0.01 and triggers the send.
    engine.Settings().Save();
    engine.SetSettings(platform::SqliteSettings::Open(file, engine.GetLog()));
    EXPECT_EQ(Stored("ADAPTIVE"), "0.003");
    Pay("ADAPTIVE", 7000);
    EXPECT_EQ(Stored("ADAPTIVE"), "0");
    EXPECT_EQ(CloudNames(), (std::vector<std::string>{"paid_ad_impressions_new"}));
}

// Creating a reporter replaces the instance. Destroying the newest one empties it and does not
// fall back to the first, although that one is still alive; code that reads the instance must
// expect null.
TEST_F(ReporterTest, ReporterInstanceIsTheLastCreatedAndEmptyOnceDestroyed) {
    EXPECT_EQ(VexaAnalysisManager::Instance.Get(), &reporter);
    auto& second = engine.CreateObject("Second").AddBehaviour<VexaAnalysisManager>();
    EXPECT_EQ(VexaAnalysisManager::Instance.Get(), &second);
    second.Object().Destroy();
    Frames(1);
    EXPECT_EQ(VexaAnalysisManager::Instance.Get(), nullptr);
}

// The argument works opposite to what the method name suggests: false stops scaled time and true
// sets it running at normal speed.
TEST_F(ReporterTest, OnHideEngineSetsTheTimeScale) {
    reporter.OnHideEngine(false);
    EXPECT_EQ(engine.TimeScale(), 0.0);
    reporter.OnHideEngine(true);
    EXPECT_EQ(engine.TimeScale(), 1.0);
}

}  // namespace
