// The SDK as a whole: its worker thread, the frame barrier, repeatable runs, destruction with work
// in flight, initialization, the inspector, the trace and the history.

#include "platform/services/ad_sdk.hpp"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/engine/trace_writer.hpp"
#include "tests/platform/services/ad_sdk_fixture.hpp"

namespace {

using namespace platform;
using ad_sdk_testing::AdSdkFixture;
using ad_sdk_testing::PredictableConfig;
using ad_sdk_testing::With;

using AdSdkTest = AdSdkFixture;

TEST_F(AdSdkTest, EveryNotificationArrivesOnTheOneWorkerThread) {
    // The banner click is switched on so that "clicked" is among the events. Loads, consent,
    // initialization and a banner are started together, to see whether one of them calls back on a
    // different thread.
    MakeSdk(With(PredictableConfig(), {{"ads", {{"banner", {{"click", 1.0}}}}}}));
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedAd> rewarded;
    std::shared_ptr<RewardedInterstitialAd> rewardedInterstitial;
    std::shared_ptr<AppOpenAd> appOpen;
    std::optional<AdError> e1, e2, e3, e4;
    sdk->Initialize([this](const InitializationStatus&) { recorder.Add("initialized"); });
    sdk->Consent().Update({}, [this](std::optional<AdError>) { recorder.Add("consent"); });
    KeepLoaded(interstitial, e1);
    KeepLoaded(rewarded, e2);
    KeepLoaded(rewardedInterstitial, e3);
    KeepLoaded(appOpen, e4);
    auto banner = sdk->CreateBannerView("banner-1", AdSize::Banner(), AdPosition::Bottom);
    Listen(*banner);
    banner->LoadAd({});
    Run(1.0);
    ASSERT_TRUE(interstitial && rewarded && rewardedInterstitial && appOpen);
    // The two ads are shown one after the other: the interstitial holds the screen for 5 s, so the
    // 6 s run has to end before the rewarded ad can open.
    Listen(*interstitial);
    interstitial->Show();
    Run(6.0);
    rewarded->Show([this](const Reward&) { recorder.Add("reward"); });
    Run(6.0);

    const auto events = recorder.Events();
    for (const char* expected : {"initialized", "consent", "load-complete", "loaded", "impression",
                                 "paid", "clicked", "opened", "closed", "reward"})
        EXPECT_NE(std::find(events.begin(), events.end(), expected), events.end()) << expected;
    const auto threads = recorder.Threads();
    // The recorder notes the thread of each Add, so a single id means they came from the same
    // thread. The second check rules out the test's own.
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(*threads.begin(), std::this_thread::get_id());
}

TEST_F(AdSdkTest, WorkHandedOverByANotificationRunsInTheFrameItIsDue) {
    MakeSdk();
    std::int64_t handedOverIn = -1;
    // The callback runs on the worker thread and posts to the engine. For the posted work to run
    // in frame 30 itself, the frame has to let the worker finish what is due before it runs posted
    // work; otherwise the work would slip to a later frame.
    sdk->LoadInterstitialAd("unit-1", {}, [this, &handedOverIn](auto, auto) {
        engine.Dispatcher().Post(
            [this, &handedOverIn] { handedOverIn = engine.GetTime().frameCount; });
    });
    Frames(29);  // 29 / 60 s: not due yet
    EXPECT_EQ(handedOverIn, -1);
    Frames(1);  // the frame whose time reaches the 0.5 s latency
    EXPECT_EQ(handedOverIn, 30);
}

// The same calls in the same frames, with the notifications' own follow-ups.
std::vector<AdHistory::Entry> PlayOnce(std::uint64_t seed, std::vector<std::string>* heard) {
    // Each run gets its own engine and SDK, so nothing carries over from the run before.
    Engine engine;
    AdSdkDefinition definition;  // the embedded defaults: random fills, latencies, failures
    definition.seed = seed;
    AdSdk sdk(engine, definition);
    std::mutex mutex;
    // Callbacks come from the SDK's thread, hence the lock. The SDK time in each entry lets the
    // comparison catch a notification that keeps its place in the order but arrives at a different
    // moment.
    auto note = [&](std::string what) {
        std::lock_guard lock(mutex);
        heard->push_back(what + " @" + std::to_string(sdk.Now()));
    };
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedAd> rewarded;
    sdk.Initialize([&](const InitializationStatus&) { note("initialized"); });
    // One round covers 4 + 16 + 1 + 31 + 1 = 53 s, so six of them pass 318 s of engine time.
    for (int round = 0; round < 6; ++round) {
        sdk.LoadInterstitialAd("i", {}, [&](auto ad, auto error) {
            note(error ? "interstitial failed" : "interstitial loaded");
            // A failed load stores null here, so the round skips the show and does not reuse the
            // ad of the round before.
            interstitial = ad;
        });
        sdk.LoadRewardedAd("r", {}, [&](auto ad, auto error) {
            note(error ? "rewarded failed" : "rewarded loaded");
            rewarded = ad;
        });
        engine.RunFor(4.0);
        if (interstitial) {
            interstitial->SetOnFullScreenContentClosed([&] { note("interstitial closed"); });
            interstitial->SetOnFullScreenContentFailed([&](auto&) { note("interstitial failed"); });
            interstitial->Show();
        }
        engine.RunFor(16.0);
        // The user closes each ad once its close control shows.
        sdk.CloseFullScreenAd();
        engine.RunFor(1.0);
        if (rewarded)
            rewarded->Show([&](const Reward&) { note("reward"); });
        engine.RunFor(31.0);
        sdk.CloseFullScreenAd();
        engine.RunFor(1.0);
    }
    return sdk.History();
}

TEST(AdSdkDeterminism, TheSameSeedReplaysTheSameHistory) {
    std::vector<std::string> heardFirst, heardSecond, heardOther;
    const auto first = PlayOnce(42, &heardFirst);
    const auto second = PlayOnce(42, &heardSecond);
    const auto other = PlayOnce(43, &heardOther);
    // Guards the comparison: two empty histories would be equal as well.
    ASSERT_GT(first.size(), 50u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(heardFirst, heardSecond);
    EXPECT_NE(first, other);
}

TEST_F(AdSdkTest, ADestroyedAdHearsNothingMore) {
    MakeSdk();
    std::shared_ptr<InterstitialAd> ad;
    std::optional<AdError> error;
    KeepLoaded(ad, error);
    Run(1.0);
    ASSERT_TRUE(ad);
    Listen(*ad);
    ad->Show();
    // No frame runs between Show and Destroy, so not even "opened" has been delivered, and what
    // Show had queued has to be dropped.
    ad->Destroy();
    Run(10.0);
    EXPECT_EQ(recorder.Events(), std::vector<std::string>{"load-complete"});
    // A destroyed handle still answers: it cannot be shown, has no response info, and a further
    // Show or Destroy adds no event.
    EXPECT_TRUE(ad->IsDestroyed());
    EXPECT_FALSE(ad->CanShowAd());
    EXPECT_FALSE(ad->GetResponseInfo());
    ad->Show();  // harmless
    ad->Destroy();
    Run(1.0);
    EXPECT_EQ(recorder.Size(), 1u);
}

TEST_F(AdSdkTest, AnAdDestroyedByItsOwnHandlerHearsNothingAfterIt) {
    MakeSdk();
    std::shared_ptr<InterstitialAd> ad;
    std::optional<AdError> error;
    KeepLoaded(ad, error);
    Run(1.0);
    ASSERT_TRUE(ad);
    Listen(*ad);
    // Replaces Listen's impression handler and destroys the ad from inside its own notification.
    // Destroy must therefore work on the SDK's thread in the middle of a delivery, without waiting
    // for that delivery to end. "paid" and "closed" would come next and must not.
    ad->SetOnImpressionRecorded([this, &ad] {
        recorder.Add("impression");
        ad->Destroy();
    });
    ad->Show();
    Run(10.0);
    EXPECT_EQ(recorder.Events(),
              (std::vector<std::string>{"load-complete", "opened", "impression"}));
}

TEST_F(AdSdkTest, DestroyingTheSdkWithWorkInFlightDeliversNothing) {
    MakeSdk();
    std::shared_ptr<InterstitialAd> ad;
    std::optional<AdError> error;
    KeepLoaded(ad, error);
    Run(1.0);
    ASSERT_TRUE(ad);
    Listen(*ad);
    ad->Show();
    // No frame follows before the reset, so the show, initialization, consent update, 20 loads and
    // the banner load are still pending when the SDK goes. The one recorded event is the earlier
    // "load-complete".
    sdk->Initialize([this](const InitializationStatus&) { recorder.Add("initialized"); });
    sdk->Consent().Update({}, [this](std::optional<AdError>) { recorder.Add("consent"); });
    for (int i = 0; i < 20; ++i)
        sdk->LoadRewardedAd("r", {}, [this](auto, auto) { recorder.Add("late"); });
    auto banner = sdk->CreateBannerView("b", AdSize::Banner(), AdPosition::Top);
    banner->LoadAd({});
    sdk.reset();
    Run(10.0);
    EXPECT_EQ(recorder.Size(), 1u);
    // Handles that outlive the SDK stay safe and inert.
    EXPECT_FALSE(ad->CanShowAd());
    ad->Show();
    ad->Destroy();
    banner->Show();
    banner->LoadAd({});
    EXPECT_FALSE(banner->IsLoaded());
}

TEST_F(AdSdkTest, DestroyingARealTimeSdkWhileItDeliversStopsCleanly) {
    // With latencies of 0 to 3 ms and a reset after about 1 ms, the SDK is likely to be destroyed
    // among its deliveries.
    MakeSdk(With(PredictableConfig(),
                 {{"ads", {{"rewarded", {{"latency", {{"min", 0.0}, {"max", 0.003}}}}}}}}),
            7, AdSdkTiming::RealTime);
    std::atomic<int> delivered = 0;
    for (int i = 0; i < 200; ++i)
        sdk->LoadRewardedAd("r", {}, [&delivered](std::shared_ptr<RewardedAd> ad, auto) {
            ++delivered;
            // Calls back into the SDK from the worker while the test thread may be destroying it,
            // so a deadlock between the two would show as a hang.
            if (ad)
                ad->Destroy();
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    sdk.reset();
    // Read once reset has returned. From then on no callback may run, since `delivered` lives on
    // this test's stack. How many got through varies from run to run, so just the lack of change
    // is checked; 20 ms is well beyond the 3 ms maximum latency.
    const int atDestruction = delivered.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(delivered.load(), atDestruction);
}

TEST_F(AdSdkTest, RealTimeDeliversOnItsOwnScheduleWithoutFrames) {
    MakeSdk(With(PredictableConfig(), {{"ads", {{"interstitial", {{"latency", 0.01}}}}}}), 7,
            AdSdkTiming::RealTime);
    std::shared_ptr<InterstitialAd> ad;
    std::optional<AdError> error;
    KeepLoaded(ad, error);
    // No frame is run; the wait is in real time. KeepLoaded stores the ad and the error before it
    // adds the event, and the recorder's mutex makes both visible here, so they can be read once
    // WaitFor returns true.
    ASSERT_TRUE(recorder.WaitFor(1));
    ASSERT_TRUE(ad);
    EXPECT_FALSE(error);
    EXPECT_NE(*recorder.Threads().begin(), std::this_thread::get_id());
}

TEST_F(AdSdkTest, InitializationReportsEveryAdapterInOrderToEveryCaller) {
    // B stands before A, which tells configured order from sorted order. Initialization ends
    // within the first second, so A, which is not ready, does not hold it up with its 9 s latency.
    MakeSdk(With(PredictableConfig(),
                 {{"ads",
                   {{"adapters",
                     {{{"name", "B"}, {"state", "ready"}, {"description", ""}, {"latency", 0.1}},
                      {{"name", "A"},
                       {"state", "not_ready"},
                       {"description", "Timed out."},
                       {"latency", 9.0}}}}}}}));
    std::vector<InitializationStatus> heard;
    auto keep = [&heard, this](const InitializationStatus& status) {
        heard.push_back(status);
        recorder.Add("initialized");
    };
    sdk->Initialize(keep);
    // There are three callers: the first, one that joins while it runs, and one that comes after
    // the end. Each gets the full status once. The last is answered within 0.1 s, less than the
    // 0.5 s a new initialization would take.
    sdk->Initialize(keep);  // while the first is under way
    EXPECT_FALSE(sdk->IsInitialized());
    Run(1.0);
    EXPECT_TRUE(sdk->IsInitialized());
    sdk->Initialize(keep);  // once finished
    Run(0.1);
    ASSERT_EQ(heard.size(), 3u);
    for (const auto& status : heard) {
        ASSERT_EQ(status.adapters.size(), 2u);
        EXPECT_EQ(status.adapters[0].name, "B");
        EXPECT_EQ(status.adapters[0].state, AdapterState::Ready);
        EXPECT_EQ(status.adapters[1].name, "A");
        EXPECT_EQ(status.adapters[1].state, AdapterState::NotReady);
        EXPECT_EQ(status.adapters[1].description, "Timed out.");
    }
}

TEST_F(AdSdkTest, TheDefaultAdaptersAreFourWithOneNotReady) {
    MakeSdk(AdSdkConfig::DefaultJson());
    std::optional<InitializationStatus> heard;
    sdk->Initialize([&heard](const InitializationStatus& status) { heard = status; });
    Run(2.0);
    ASSERT_TRUE(heard);
    std::vector<std::string> names;
    for (const auto& a : heard->adapters)
        names.push_back(a.name);
    EXPECT_EQ(names, (std::vector<std::string>{"HarborMediationAdapter", "LumenMediationAdapter",
                                               "QuillMediationAdapter", "SableMediationAdapter"}));
    EXPECT_EQ(heard->adapters[3].state, AdapterState::NotReady);
}

TEST_F(AdSdkTest, TheInspectorNeedsAnInitializedSdk) {
    MakeSdk();
    std::vector<std::optional<AdError>> heard;
    auto keep = [&heard](std::optional<AdError> error) { heard.push_back(error); };
    sdk->OpenAdInspector(keep);
    Run(0.5);
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_TRUE(heard[0]);
    EXPECT_EQ(heard[0]->code, AdErrorCode::NotInitialized);

    sdk->Initialize({});
    Run(1.0);
    // The inspector stays open for 2 s. After 1 s its callback has not come; after 2.5 s it has,
    // with no error because it closed normally.
    sdk->OpenAdInspector(keep);
    Run(1.0);
    EXPECT_EQ(heard.size(), 1u);  // the user is still looking at it
    Run(1.5);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FALSE(heard[1]);
}

TEST_F(AdSdkTest, AnInspectorThatCannotOpenSaysSo) {
    MakeSdk(With(PredictableConfig(), {{"ads", {{"inspector", {{"opens", false}}}}}}));
    std::optional<AdError> heard;
    // Initialized first, or the error would be NotInitialized and hide the one under test.
    sdk->Initialize({});
    Run(1.0);
    sdk->OpenAdInspector([&heard](std::optional<AdError> error) { heard = error; });
    Run(1.0);
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->code, AdErrorCode::Internal);
}

TEST_F(AdSdkTest, WithoutTheNetworkLoadsAndConsentUpdatesFail) {
    MakeSdk();
    // Fill is 1.0 and the consent update failure is 0.0, so both errors below come from the
    // missing network. Consent stays Unknown because the failed update brought no answer.
    sdk->SetNetworkAvailable(false);
    std::shared_ptr<InterstitialAd> ad;
    std::optional<AdError> error, consentError;
    KeepLoaded(ad, error);
    sdk->Consent().Update({}, [&consentError](std::optional<AdError> e) { consentError = e; });
    Run(1.0);
    EXPECT_FALSE(ad);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, AdErrorCode::Network);
    ASSERT_TRUE(consentError);
    EXPECT_EQ(consentError->code, AdErrorCode::ConsentUpdateFailed);
    EXPECT_EQ(sdk->Consent().GetConsentStatus(), ConsentStatus::Unknown);

    sdk->SetNetworkAvailable(true);
    KeepLoaded(ad, error);
    Run(1.0);
    EXPECT_TRUE(ad);
}

TEST_F(AdSdkTest, CallsAndNotificationsGoToTheTraceAsAdRecords) {
    // The process id keeps test processes that run side by side from writing the same file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("ad_sdk_trace_" + std::to_string(::getpid()) + ".jsonl");
    engine.SetTrace(std::make_shared<TraceWriter>(path.string()));
    MakeSdk();
    sdk->LoadInterstitialAd("unit-7", {}, {});
    sdk->SetFill(AdFormat::Rewarded, false);
    sdk->LoadRewardedAd("unit-8", {}, {});
    Run(1.0);
    // The test kept no pointer to the writer, so taking it from the engine lets go of the trace
    // before the file is read.
    engine.SetTrace(nullptr);

    std::vector<nlohmann::json> ads;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        auto record = nlohmann::json::parse(line);
        if (record["kind"] == "ad")
            ads.push_back(record);
    }
    std::filesystem::remove(path);
    auto has = [&ads](const char* call, const char* format, const char* result) {
        for (const auto& r : ads)
            if (r["call"] == call && r["format"] == format && r["result"] == result)
                return true;
        return false;
    };
    EXPECT_TRUE(has("load", "interstitial", "unit unit-7"));
    EXPECT_TRUE(has("fill", "rewarded", "off"));
    EXPECT_TRUE(has("failed", "rewarded", "No ad to show."));
    bool loaded = false;
    // At 60 frames a second the 0.5 s latency ends in frame 30, so the record has to carry that
    // frame.
    for (const auto& r : ads)
        loaded =
            loaded || (r["call"] == "loaded" && r["format"] == "interstitial" && r["frame"] == 30);
    EXPECT_TRUE(loaded);
}

TEST_F(AdSdkTest, TheHistoryCountsEachFormat) {
    MakeSdk();
    std::shared_ptr<InterstitialAd> ad;
    std::optional<AdError> error;
    KeepLoaded(ad, error);
    // The first load is still under way when fill goes off, yet it fills: the switch applies to
    // loads made after it. That gives 2 requests, 1 fill and 1 failure.
    sdk->SetFill(AdFormat::Interstitial, false);
    std::shared_ptr<InterstitialAd> none;
    std::optional<AdError> noneError;
    KeepLoaded(none, noneError);
    Run(1.0);
    ASSERT_TRUE(ad);
    ad->Show();
    Run(6.0);
    // The whole struct is compared, so counts not set here, such as showFailures, have to stay at
    // their defaults.
    AdHistory::Counts expected;
    expected.requests = 2;
    expected.fills = 1;
    expected.failures = 1;
    expected.shows = 1;
    expected.opened = 1;
    expected.impressions = 1;
    expected.closed = 1;
    expected.revenueMicros = sdk->Config().For(AdFormat::Interstitial).revenue.valueMicros;
    EXPECT_EQ(sdk->Counts(AdFormat::Interstitial), expected);
    EXPECT_EQ(sdk->Counts(AdFormat::Banner), AdHistory::Counts{});
    EXPECT_NE(sdk->Summary().find("interstitial: 2 requests, 1 fills"), std::string::npos);
}

TEST_F(AdSdkTest, AdapterPrivacySettingsAreKept) {
    MakeSdk();
    auto& mediation = sdk->Mediation();
    mediation.SetHarborHasUserConsent(true);
    mediation.SetLumenConsentStatus(true);
    mediation.SetQuillGdprConsent(false);
    mediation.SetSableGdprStatus(true, "v1.0.0");
    const auto privacy = mediation.GetPrivacy();
    EXPECT_EQ(privacy.harborHasUserConsent, true);
    EXPECT_EQ(privacy.lumenConsentStatus, true);
    EXPECT_EQ(privacy.quillGdprConsent, false);
    EXPECT_EQ(privacy.sableGdprStatus, true);
    EXPECT_EQ(privacy.sableConsentMessageVersion, "v1.0.0");
    // No frame has run: the settings enter the history at the call itself, the latest at the back.
    const auto history = sdk->History();
    EXPECT_EQ(history.back().result, "SableMediationAdapter gdpr-status=true version=v1.0.0");
}

TEST_F(AdSdkTest, TestDevicesAreServedTestAds) {
    MakeSdk();
    std::shared_ptr<InterstitialAd> ad;
    std::optional<AdError> error;
    KeepLoaded(ad, error);
    Run(1.0);
    ASSERT_TRUE(ad);
    EXPECT_FALSE(ad->GetResponseInfo()->testAd);

    // The ad is loaded again under the new configuration, and KeepLoaded replaces the old handle,
    // so the next check looks at the new ad.
    sdk->SetRequestConfiguration({ChildDirectedTreatment::Unspecified, {"SIMULATOR"}});
    KeepLoaded(ad, error);
    Run(1.0);
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->GetResponseInfo()->testAd);
    EXPECT_EQ(sdk->GetRequestConfiguration().testDeviceIds, std::vector<std::string>{"SIMULATOR"});
}

}  // namespace
