// The ad controller's start-up read back from the run's trace: connectivity, the optional fetch,
// consent, SDK initialization, the 2 s gate and the first loads, and what it does without the
// pieces it expects.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/ad_constants.hpp"
#include "ads/banner_bg_manager.hpp"
#include "ads/cross_promo_manager.hpp"
#include "ads/device_settings_manager.hpp"
#include "ads/inapp_review_manager.hpp"
#include "ads/main_thread_dispatcher_behaviour.hpp"
#include "platform/device/device.hpp"
#include "platform/services/engine_analytics.hpp"
#include "tests/ads/startup_fixture.hpp"

namespace {

using ads::AdConstants;
using ads::AdController;
using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::Eq;
using ::testing::HasSubstr;
using ::testing::Matcher;
using ::testing::Not;
using ::testing::StartsWith;

// These texts are compared as whole lines and also serve as time marks, so they have to match the
// controller's log character for character.
const std::string kCompleted = "------ ADS INITIALIZING COMPLETED SUCCESSFULLY -------";
const std::string kGateOpen = "------ Full-screen ads may be shown from now on -------";
const std::string kInitializing = "Ad Service Initializing.";
const std::string kGathering = "Ad Service gathering consent.";

// The lines from the SDK's report to the first loads, with the default adapters.
const std::vector<std::string> kInitialized = {
    kInitializing,
    "------ Adapter: HarborMediationAdapter is initialized. ------",
    "------ Adapter: LumenMediationAdapter is initialized. ------",
    "------ Adapter: QuillMediationAdapter is initialized. ------",
    "------ Adapter: SableMediationAdapter not ready. ------",
    kCompleted,
    kGateOpen,
    // The first loading pass asks for the interstitial and the static ad; without ad units in
    // these scenes, neither request loads anything.
};

// Wraps each line in an equality matcher, so that fixed lines can share a list with prefix
// matchers for lines whose end varies, such as one holding a time.
std::vector<Matcher<std::string>> Exactly(const std::vector<std::string>& lines) {
    std::vector<Matcher<std::string>> out;
    for (const auto& line : lines)
        out.push_back(Eq(line));
    return out;
}

// Adds to the shared fixture a wait for a log line and builders for the connectivity lines. A test
// prepares a world, installs it, places the controller and then lets frames run.
class Startup : public ads_test::StartupFixture {
  protected:
    // Frames until `line` has been logged (at most `limit` seconds).
    bool RunUntilLine(const std::string& line, double limit = 60.0) {
        // The deadline is measured on the engine's clock. The log is looked at before each frame,
        // so a line already there returns true at once without moving time on.
        const double end = engine.GetTime().realTime + limit;
        while (!log->Contains(line) && engine.GetTime().realTime < end)
            Frames(1);
        return log->Contains(line);
    }
    std::string Checking(const std::string& url) const {
        return "=============== Checking Internet at " + url + " ===============";
    }
    std::string Working(const std::string& url) const {
        return "=============== Working Internet at " + url + " ===============";
    }
    std::string Failed(const std::string& url) const {
        return "=============== Failed Internet at " + url + " ===============";
    }
    // Counts exact entries of the story, which holds log lines and calls to the ad SDK side by
    // side. The latter start with "ad: ", so one helper serves both.
    int CountOf(const std::string& story) const {
        const auto all = Story();
        return static_cast<int>(std::count(all.begin(), all.end(), story));
    }
};

// --- The timeline -------------------------------------------------------------------------------

struct TimelineCase {
    const char* name;
    // May be left empty for the default world. It receives the ping address because that is known
    // only while the test runs.
    std::function<void(ads_test::StartupWorld&, const std::string& ping)> world;
    std::function<void(AdController&)> configure;
    // The log lines of the whole start-up; "{ping}" stands for the loopback ping address.
    std::function<std::vector<Matcher<std::string>>(const std::string& ping)> lines;
    bool consentForm;    // the consent form was shown
    bool onlineSteps;    // the adapters and the request configuration were set up
    // A lower bound, since frames and other steps add to the SDK's own latency; 0.0 asks for no
    // more than the right order.
    double initLatency;  // seconds from the SDK call to its report, at least
};

// Builds the log of a start-up with internet: three connectivity lines, the lines given in
// `afterInternet`, three consent lines and the seven of `kInitialized`. Without extra lines that
// makes 13.
std::vector<Matcher<std::string>> Online(const std::string& ping,
                                         const std::vector<std::string>& afterInternet = {}) {
    std::vector<std::string> lines = {
        "=============== Checking Internet at " + ping + " ===============",
        "=============== Working Internet at " + ping + " ===============",
        "------Internet Available------",
    };
    // Placed here because the remote fetch, when there is one, runs after connectivity is known
    // and before consent is gathered.
    lines.insert(lines.end(), afterInternet.begin(), afterInternet.end());
    lines.insert(lines.end(), {kGathering, "Gathering consent.", "Ad Service consent updated"});
    lines.insert(lines.end(), kInitialized.begin(), kInitialized.end());
    return Exactly(lines);
}

class StartupTimeline : public Startup, public ::testing::WithParamInterface<TimelineCase> {};

// Runs one case from placement to well after the gate opens, then compares the whole log in order,
// so an extra, missing or swapped line fails it. The times and SDK calls are checked afterwards
// from the trace.
TEST_P(StartupTimeline, FollowsTheTraceAndOpensTheGateTwoSecondsAfterTheSdkReportsBack) {
    const TimelineCase& c = GetParam();
    World world;
    // Calling an empty std::function throws, and several cases leave this one empty.
    if (c.world)
        c.world(world, PingUrl());
    Install(world);
    Place(c.configure);

    ASSERT_TRUE(RunUntilLine(kCompleted)) << ::testing::PrintToString(LogLines());
    // The SDK has reported back, but full-screen ads stay barred until the two-second wait is
    // over.
    EXPECT_FALSE(controller->canShowAds);
    EXPECT_FALSE(controller->isFirstAdsFlowdone);
    // The flag is an optional, so this comparison also fails when no value has been stored.
    EXPECT_EQ(AdController::_isInitialized, true);
    // The two runs bracket the gate: still shut at 1.9 s after the report, open at 2.1 s.
    Run(1.9);
    EXPECT_FALSE(controller->canShowAds);
    Run(0.2);
    EXPECT_TRUE(controller->canShowAds);
    EXPECT_TRUE(controller->isFirstAdsFlowdone);
    // Brings the time since the report to about 14.1 s, past the device-settings event due at ten
    // seconds, so the log and the events are complete when read.
    Run(12.0);

    EXPECT_THAT(LogLines(), ElementsAreArray(c.lines(PingUrl())));
    // Takes the time of the first initialization call only. An online start-up makes two, and
    // measuring from the second would hide part of the latency.
    double firstCall = -1.0;
    for (const auto& r : Records())
        if (firstCall < 0.0 && r["kind"] == "ad" && r["call"] == "initialize")
            firstCall = r["rt"].get<double>();
    const double completed = TimeOfLine(kCompleted).value();
    EXPECT_GE(completed - firstCall, c.initLatency - 1e-6);
    // Both times come from the trace, so the wait can be checked far more closely than the 0.2 s
    // bracket above allows.
    EXPECT_NEAR(TimeOfLine(kGateOpen).value() - completed, 2.0, 1e-6);

    const auto story = Story();
    EXPECT_EQ(c.consentForm,
              std::find(story.begin(), story.end(), "ad: consent-form-load-show") != story.end());
    // Four, one for each adapter named in `kInitialized`. Without internet the adapters are not
    // given consent at all, though the SDK is still initialized.
    EXPECT_EQ(c.onlineSteps ? 4 : 0, CountOf("ad: adapter-consent"));
    EXPECT_EQ(c.onlineSteps ? 1 : 0, CountOf("ad: request-configuration"));
    // The start-up's own initialization call, and the one with the completion that acts.
    EXPECT_EQ(c.onlineSteps ? 2 : 1, CountOf("ad: initialize"));
    // Two initialization calls must still end in one completion, or the gate and the first loads
    // would be started twice.
    EXPECT_EQ(1, CountOf(kCompleted));

    // Ten seconds after the report the device-settings mode goes to analytics.
    const auto events = engine.GetSystem<platform::EngineAnalytics>()->Events();
    // Asserted before the element is read, because indexing an empty list would be undefined.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "Device_Settings");
}

// Each case changes one thing against the default world. The last argument turns `name` into the
// test's name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupTimeline,
    ::testing::Values(
        TimelineCase{"ConsentRequired",
                     {},
                     {},
                     [](const std::string& ping) { return Online(ping); },
                     true,
                     true,
                     0.0},
        TimelineCase{
            "ConsentNotRequired",
            [](ads_test::StartupWorld& w, const std::string&) { w.sdk.consent.required = false; },
            {},
            [](const std::string& ping) { return Online(ping); },
            false,
            true,
            0.0},
        TimelineCase{"InitSlow",
                     [](ads_test::StartupWorld& w, const std::string&) {
                         // Goes with the 12.0 this case gives as `initLatency`: the completion may
                         // not be logged earlier than 12 s after the first call.
                         w.sdk.initializationLatency = {12.0, 12.0};
                     },
                     {},
                     [](const std::string& ping) { return Online(ping); },
                     true,
                     true,
                     12.0},
        TimelineCase{"RemoteConfigOn",
                     {},
                     [](AdController& c) { c.useRemoteConfig = true; },
                     [](const std::string& ping) {
                         // The fetch's two lines go between connectivity and consent; the third
                         // line it causes comes later and is inserted separately.
                         auto lines = Online(ping, {"Fetch completed successfully!",
                                                    "<color=Green><b>Cloud Online Json "
                                                    "Activated</b></color>"});
                         // The activation answers in the frame after the fetch.
                         const auto gathering = std::find_if(
                             lines.begin(), lines.end(), [](const Matcher<std::string>& m) {
                                 // Finds the consent line by asking each matcher whether it
                                 // accepts the text. "Ad Service gathering consent." is a
                                 // different line and does not match.
                                 return m.Matches("Gathering consent.");
                             });
                         // Inserted after the line found, which puts it just before "Ad Service
                         // consent updated". A prefix is used because the rest of the line holds
                         // the fetch time.
                         lines.insert(gathering + 1,
                                      StartsWith("Remote data loaded and ready (last fetch time "));
                         return lines;
                     },
                     true,
                     true,
                     0.0},
        TimelineCase{
            "EveryPingFailing",
            [](ads_test::StartupWorld& w, const std::string& ping) {
                // Two ways to fail: an address that answers with status 404, and one that is
                // malformed because of the space in its host.
                w.pings = std::vector<std::string>{ping + "-missing", "http://exa mple/"};
            },
            {},
            [](const std::string& ping) {
                // Both checks are logged before either failure, so the pings run side by side, and
                // the verdict comes only after the last has failed. Consent and initialization
                // follow as usual.
                std::vector<Matcher<std::string>> lines = {
                    Eq("=============== Checking Internet at " + ping + "-missing ==============="),
                    Eq("=============== Checking Internet at http://exa mple/ "
                       "==============="),
                    Eq("=============== Failed Internet at " + ping + "-missing ==============="),
                    Eq("Ping of " + ping + "-missing failed: HTTP status 404"),
                    Eq("=============== Failed Internet at http://exa mple/ ==============="),
                    StartsWith("Ping of http://exa mple/ failed: bad address"),
                    Eq("------No Internet Available------"),
                    Eq(kGathering),
                    Eq("Gathering consent."),
                    Eq("Ad Service consent updated"),
                };
                for (const auto& line : kInitialized)
                    lines.push_back(Eq(line));
                return lines;
            },
            true,
            false,
            0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Startup, RemoteConfigFetchComesBetweenConnectivityAndConsent) {
    World world;
    world.remote.latencySeconds = 1.5;
    Install(world);
    Place([](AdController& c) { c.useRemoteConfig = true; });
    Run(5.0);
    const double internet = TimeOfLine("------Internet Available------").value();
    // The whole delay between the two lines is the fetch's latency of 1.5 s. The tolerance of 0.02
    // s leaves room for the outcome being noticed on a later frame.
    EXPECT_NEAR(TimeOfLine(kGathering).value() - internet, 1.5, 0.02);
    EXPECT_EQ(remote->LastFetch().status, platform::LastFetchStatus::Success);
}

TEST_F(Startup, WithoutRemoteConfigNothingIsFetched) {
    Install();
    Place();
    Run(5.0);
    // Tells a fetch that was never started from one that started and failed, which would leave
    // another status.
    EXPECT_EQ(remote->LastFetch().status, platform::LastFetchStatus::NoFetchYet);
    EXPECT_EQ(remote->InFlight(), 0u);
}

// --- The no-internet path -----------------------------------------------------------------------

TEST_F(Startup, OfflineGathersConsentLogsItsErrorAndInitializesNothing) {
    World world;
    // Goes further than failing pings: here the consent update fails as well, and without consent
    // the SDK is never called.
    world.offline = true;
    Install(world);
    Place();
    Run(20.0);
    const auto lines = LogLines();
    EXPECT_THAT(lines, Contains(Failed(PingUrl())));
    EXPECT_THAT(lines, Contains("------No Internet Available------"));
    EXPECT_THAT(lines, Contains(kGathering));
    EXPECT_THAT(log->Texts(platform::LogLevel::Error),
                Contains(StartsWith("Failed to gather consent with error: ")));
    EXPECT_THAT(lines, Not(Contains(kInitializing)));
    // Empty rather than false: no initialization has begun, so there is no outcome to store.
    EXPECT_FALSE(AdController::_isInitialized.has_value());
    EXPECT_FALSE(controller->canShowAds);
    EXPECT_FALSE(AdConstants::isInternetAvaialble);
    EXPECT_FALSE(AdConstants::shouldShowRateMenu);
    EXPECT_EQ(CountOf("ad: initialize"), 0);
}

// Consent known beforehand lets the no-internet path initialize at once, without waiting for the
// new gathering to end.
TEST_F(Startup, WithoutInternetConsentAlreadyGivenInitializesBeforeGatheringAgain) {
    World world;
    world.sdk.consent.required = false;
    Install(world);
    // Consent known from an earlier update in this process.
    bool updated = false;
    // Done directly on the SDK before any controller exists. The callback writes to a local, and
    // the assertion below makes sure that it has run before the controller is placed.
    sdk->Consent().Update({}, [&updated](std::optional<platform::AdError>) { updated = true; });
    Run(2.0);
    ASSERT_TRUE(updated);
    // An empty list ends the connectivity check without a ping and leads to the no-internet path,
    // while the SDK's consent stays usable.
    SetPings({});
    Place();
    Run(1.0);
    const auto lines = LogLines();
    const auto initializing = std::find(lines.begin(), lines.end(), kInitializing);
    const auto gathering = std::find(lines.begin(), lines.end(), kGathering);
    ASSERT_NE(initializing, lines.end());
    // Both iterators point into the same vector, so the smaller one is the line logged earlier.
    EXPECT_LT(initializing, gathering);
}

// --- The gate -----------------------------------------------------------------------------------

struct DeviceMark {
    // A device mark, low-end or limited. Either one alone must keep ads from loading, hence a case
    // for each and one for both.
    const char* name;
    bool lowEnd;
    bool limited;
};

class MarkedDevice : public Startup, public ::testing::WithParamInterface<DeviceMark> {};

TEST_P(MarkedDevice, InitializesTheSdkButLoadsNothingAndKeepsTheGateShut) {
    Install();
    // Set after the world is installed and before the controller is placed, so that the start-up
    // finds the marks from its first frame.
    AdConstants::isLowEndDevice = GetParam().lowEnd;
    AdConstants::limitAds = GetParam().limited;
    Place();
    ASSERT_TRUE(RunUntilLine(kCompleted));
    // Six times the gate's two seconds, so a gate that was going to open would have done so by
    // now.
    Run(12.0);
    EXPECT_FALSE(controller->canShowAds);
    EXPECT_FALSE(controller->isFirstAdsFlowdone);
    EXPECT_FALSE(log->ContainsSubstring("LoadAd("));
    EXPECT_EQ(AdController::_isInitialized, true);
}

INSTANTIATE_TEST_SUITE_P(Marks, MarkedDevice,
                         ::testing::Values(DeviceMark{"LowEnd", true, false},
                                           DeviceMark{"Limited", false, true},
                                           DeviceMark{"Both", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Startup, ConsentCompletingAgainInitializesTheSdkOnce) {
    Install();
    Place();
    ASSERT_TRUE(RunUntilLine(kCompleted));
    // Consent completes a second time and initialization is also asked for directly. Consent may
    // be updated again, but initializing, completing and opening the gate must each stay at one.
    controller->InitializeAdServiceConsent();
    controller->InitializeAdService();
    Run(15.0);
    EXPECT_EQ(log->CountOf("Ad Service consent updated"), 2u);
    EXPECT_EQ(log->CountOf(kInitializing), 1u);
    EXPECT_EQ(log->CountOf(kCompleted), 1u);
    EXPECT_EQ(log->CountOf(kGateOpen), 1u);
}

// --- Faults the start-up must survive -----------------------------------------------------------

TEST_F(Startup, AnEmptyAddressListEndsTheCheckAtOnceAndStartUpGoesOn) {
    World world;
    world.pings = std::vector<std::string>{};
    Install(world);
    Place();
    // A single frame is enough because there is no ping to wait for. The flag for a running check
    // has to be cleared as well, or the check would seem never to end.
    Frames(1);
    EXPECT_TRUE(log->Contains("------No Internet Available------"));
    EXPECT_FALSE(AdConstants::isInternetBeingChecked);
    EXPECT_TRUE(log->Contains(kGathering));
    ASSERT_TRUE(RunUntilLine(kCompleted, 15.0));
}

TEST_F(Startup, ADeviceSettingsDocumentThatIsNotJsonIsLoggedAndStartUpGoesOn) {
    Install();
    // The object breaks off after a comma, so parsing fails as a whole and no setting from it may
    // be applied.
    Place([](AdController& c) { c.jsonDefaultValue = "{\"platform\": \"Android\", "; });
    ASSERT_TRUE(RunUntilLine(kCompleted));
    // Matches the complete list of errors, so a second error caused by the bad document would fail
    // the test too.
    EXPECT_THAT(log->Texts(platform::LogLevel::Error),
                ElementsAreArray({HasSubstr("Device settings document rejected (the document is "
                                            "not valid JSON); nothing applied")}));
    EXPECT_FALSE(AdConstants::isLowEndDevice);
    EXPECT_FALSE(AdConstants::limitAds);
}

TEST_F(Startup, AFetchWithoutOutcomeIsGivenUpOnceAndItsLateOutcomeIgnored) {
    World world;
    // The fetch's own latency of 30 s is longer than the controller's limit of 10 s. Connectivity
    // takes about 2 s, so the controller gives up near 12 s and the late outcome comes near 32 s.
    world.remote.fetch = platform::FetchOutcome::Timeout;
    world.remote.latencySeconds = 30.0;
    Install(world);
    Place([](AdController& c) {
        c.useRemoteConfig = true;
        c.fetchTimeoutSeconds = 10.0;
    });
    // Just past the moment of giving up, and long before the fetch's own outcome.
    Run(13.0);
    EXPECT_THAT(log->Texts(platform::LogLevel::Warning),
                Contains(HasSubstr("fetch gave no outcome within 10 s")));
    EXPECT_EQ(log->CountOf(kGathering), 1u);
    const double internet = TimeOfLine("------Internet Available------").value();
    EXPECT_NEAR(TimeOfLine(kGathering).value() - internet, 10.0, 0.02);
    Run(25.0);  // the fetch's fault comes at 32 s
    // The late outcome is logged but must not start consent again, since the start-up went on
    // without it 20 s before.
    EXPECT_EQ(log->CountOf(kGathering), 1u);
    EXPECT_TRUE(log->ContainsSubstring("fetch outcome after start-up went on without it"));
    EXPECT_EQ(log->CountOf(kCompleted), 1u);
}

TEST_F(Startup, AFetchStartedAgainEndsInOneMoreInitialization) {
    Install();
    Place([](AdController& c) { c.useRemoteConfig = true; });
    ASSERT_TRUE(RunUntilLine(kCompleted));
    // Called by hand once the start-up is over, this fetches again, and the outcome leads to
    // consent again. Two gatherings are expected but a single completion, as the SDK is already
    // initialized.
    controller->LowDeviceCheck();
    Run(15.0);
    EXPECT_EQ(log->CountOf(kGathering), 2u);
    EXPECT_EQ(log->CountOf(kCompleted), 1u);
    EXPECT_EQ(log->CountOf("fetch gave no outcome"), 0u);
}

TEST_F(Startup, WithoutAConsentControllerAdsAreNotRequested) {
    Install();
    // The second argument leaves out the consent controller. Without one there is no consent to
    // rely on, so the start-up stops after a warning instead of initializing.
    Place({}, false);
    Run(15.0);
    EXPECT_TRUE(log->Contains(kGathering));
    EXPECT_THAT(log->Texts(platform::LogLevel::Warning),
                Contains(HasSubstr("no consent controller (_consentController)")));
    EXPECT_FALSE(log->Contains(kInitializing));
    EXPECT_FALSE(AdController::_isInitialized.has_value());
    // Must cope with the missing consent controller too, and without logging an error.
    controller->OpenPrivacyOptions();
    EXPECT_TRUE(log->Texts(platform::LogLevel::Error).empty());
}

TEST_F(Startup, WithoutTheDeviceSettingsTemplateStartUpLogsAndGoesOn) {
    World world;
    world.deviceSettingsTemplate = false;
    Install(world);
    Place();
    ASSERT_TRUE(RunUntilLine(kCompleted));
    // The reference stays empty for the controller's whole life, so code that uses it has to test
    // it first.
    EXPECT_FALSE(controller->remoteDeviceSettings);
    EXPECT_THAT(log->Texts(platform::LogLevel::Warning),
                Contains(HasSubstr("no device settings manager (remoteDeviceSettings)")));
}

TEST_F(Startup, ADuplicateControllerRunsNoStartUpAndNoSecondSubscription) {
    Install();
    Place();
    Frames(1);
    // Taken with one controller alive. An equal count at the end shows that the duplicate left no
    // handler on the static event.
    const auto rewards = AdController::gaveRewardMethod.Count();
    auto& second = engine.CreateObject("Second").AddBehaviour<AdController>();
    // Turns false once the behaviour is gone, which the plain reference cannot tell; `second` must
    // not be used after the frames below.
    platform::Ref<AdController> secondRef(second);
    engine.SetFocus(false);
    Frames(2);
    EXPECT_FALSE(secondRef);
    ASSERT_TRUE(RunUntilLine(kCompleted));
    // One line for one loss of focus. A duplicate that had subscribed before it went away would
    // have logged a second.
    EXPECT_EQ(log->CountOf("=============== GAME PAUSED ==================="), 1u);
    EXPECT_EQ(CountOf(Checking(PingUrl())), 1);
    EXPECT_EQ(log->CountOf(kGathering), 1u);
    EXPECT_FALSE(log->Contains("------No Internet Available------"));
    EXPECT_EQ(AdController::gaveRewardMethod.Count(), rewards);
    EXPECT_EQ(ads::LiveAdController(), controller);
}

// --- Companions and the controller's own state --------------------------------------------------

TEST_F(Startup, CompanionsAreTakenFromTheControllersObject) {
    Install();
    auto& object = Place([](AdController& c) { c.showBannerBackground = true; }).Object();
    // Made in the same batch: there when the controller is created.
    ASSERT_TRUE(controller->remoteDeviceSettings);
    // The device settings manager sits on a child object, while the banner background is a
    // behaviour on the controller's own object.
    EXPECT_EQ(controller->remoteDeviceSettings->Object().Parent(), &object);
    EXPECT_FALSE(controller->crossPromoManager);
    ASSERT_TRUE(controller->bannerBGScript);
    EXPECT_EQ(&controller->bannerBGScript->Object(), &object);
    EXPECT_FALSE(controller->iapInstance);
    Frames(1);
    EXPECT_EQ(device->device.SleepTimeout(), platform::Device::kNeverSleep);
}

TEST_F(Startup, CompanionsAlreadyThereAreTakenAsTheyAre) {
    Install();
    // Inside the batch, behaviours can be added and fields set before the controller is created.
    // It ends when the local it is moved into leaves its scope, and the controller then finds its
    // companions in place.
    auto batch = engine.BeginBatch();
    auto& object = engine.CreateObject("AdController");
    auto& promo = object.AddBehaviour<ads::CrossPromoManager>();
    auto& background = object.AddBehaviour<ads::BannerBgManager>();
    auto& review = object.AddBehaviour<ads::InappReviewManager>();
    auto& c = object.AddBehaviour<AdController>();
    c.showBannerBackground = true;
    { auto end = std::move(batch); }
    EXPECT_EQ(c.crossPromoManager.Get(), &promo);
    EXPECT_EQ(c.bannerBGScript.Get(), &background);
    // The background is switched on and one is already attached, so it must be taken over and not
    // joined by a second.
    EXPECT_EQ(object.GetBehaviours<ads::BannerBgManager>().size(), 1u);
    // The review manager is checked only after a frame, unlike the other two, which are already
    // set when the batch ends.
    Frames(1);
    EXPECT_EQ(c.iapInstance.Get(), &review);
}

TEST_F(Startup, WithoutBannerBackgroundNoneIsAttached) {
    Install();
    auto& object = Place().Object();
    EXPECT_FALSE(controller->bannerBGScript);
    EXPECT_EQ(object.GetBehaviour<ads::BannerBgManager>(), nullptr);
}

TEST_F(Startup, TheMainThreadDispatcherIsMadeOnceAndKeptAcrossScenes) {
    Install();
    Place();
    Run(3.0);
    EXPECT_EQ(engine.FindBehaviours<ads::MainThreadDispatcherBehaviour>(true).size(), 1u);
    // The next scene builds nothing, so whatever is alive after the load was carried over from the
    // first one.
    engine.RegisterScene("Next", [](platform::Engine&) {});
    engine.LoadSceneNow("Next");
    EXPECT_NE(ads::MainThreadDispatcherBehaviour::Live(), nullptr);
    EXPECT_NE(ads::LiveAdController(), nullptr);
}

TEST_F(Startup, WithoutTheDispatcherTemplateTheMissingNameIsLoggedAndStartUpGoesOn) {
    World world;
    world.dispatcherTemplate = false;
    Install(world);
    Place();
    ASSERT_TRUE(RunUntilLine(kCompleted));
    EXPECT_THAT(log->Texts(platform::LogLevel::Error),
                Contains(HasSubstr("cannot spawn 'MainThreadDispatcher'")));
}

// --- Focus --------------------------------------------------------------------------------------

struct FocusCase {
    const char* name;
    bool afterInit;
    bool appOpenSwitch;
    bool onResumeWithClosedReward;
    std::vector<std::string> lines;  // after focus was lost and regained
    bool asksForAppOpen;
};

class FocusReaction : public Startup, public ::testing::WithParamInterface<FocusCase> {};

// Checks three separate reactions to a return of focus: the two log lines, the request for an
// app-open ad, and the decision about a reward whose ad was closed.
TEST_P(FocusReaction, LogsAndAsksForWhatItShould) {
    const FocusCase& c = GetParam();
    Install();
    Place([&c](AdController& controller) {
        if (c.onResumeWithClosedReward)
            controller.rewardMethod = ads::RewardsMethod::OnResume;
    });
    if (c.appOpenSwitch)
        remote->SetValue("AppOpen_Ad_Active", true);
    // Has an effect only together with the OnResume method set above, so both come from the same
    // flag of the case.
    AdConstants::isRewardedAdClosed = c.onResumeWithClosedReward;
    if (c.afterInit)
        ASSERT_TRUE(RunUntilLine(kCompleted));
    else
        Frames(1);
    std::vector<ads::AdType> asked;
    auto listening =
        controller->onShowAd.AddListener([&asked](ads::AdType type) { asked.push_back(type); });
    // Drops the start-up's lines, whose number depends on `afterInit`, so that the comparison
    // below sees the focus change alone.
    log->Clear();
    engine.SetFocus(false);
    engine.SetFocus(true);
    EXPECT_EQ(log->Texts(platform::LogLevel::Info), c.lines);
    // The request is made while focus returns, before another frame runs, and at most once.
    EXPECT_EQ(asked, c.asksForAppOpen ? std::vector<ads::AdType>{ads::AdType::OPEN_AD}
                                      : std::vector<ads::AdType>{});
    // The decision started on return withholds a quarter of a second later and clears the flag.
    std::vector<std::string> decisions;
    // Subscribing after the return of focus is early enough, because the decision falls 0.25 s
    // later and the run below lasts 0.3 s.
    AdController::cancelRewardedAdMethod.Subscribe(this, "test",
                                                   [&decisions] { decisions.push_back("cancel"); });
    Run(0.3);
    AdController::cancelRewardedAdMethod.Unsubscribe(this, "test");
    EXPECT_EQ(decisions, c.onResumeWithClosedReward ? std::vector<std::string>{"cancel"}
                                                    : std::vector<std::string>{});
    EXPECT_FALSE(AdConstants::isRewardedAdClosed);
}

const std::string kPaused = "=============== GAME PAUSED ===================";
const std::string kUnpaused = "=============== GAME UNPAUSED ===================";

// In each row the app-open request follows the remote switch and not whether the SDK is
// initialized, and the reward method does not get in its way.
INSTANTIATE_TEST_SUITE_P(
    Cases, FocusReaction,
    ::testing::Values(
        FocusCase{"BeforeInit", false, false, false, {kPaused, kUnpaused}, false},
        FocusCase{"BeforeInitAppOpenOn", false, true, false, {kPaused, kUnpaused}, true},
        FocusCase{"AfterInit", true, false, false, {kPaused, kUnpaused}, false},
        FocusCase{"AfterInitAppOpenOn", true, true, false, {kPaused, kUnpaused}, true},
        FocusCase{"OnResumeWithAClosedReward", true, false, true, {kPaused, kUnpaused}, false},
        FocusCase{"OnResumeAndAppOpen", false, true, true, {kPaused, kUnpaused}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The method is left at its default here. A closed reward alone must not start the decision; it
// takes the OnResume method as well.
TEST_F(Startup, AClosedRewardWithAnotherMethodStartsNoDecisionOnFocus) {
    Install();
    Place();
    Frames(1);
    AdConstants::isRewardedAdClosed = true;
    engine.SetFocus(true);
    EXPECT_FALSE(log->ContainsSubstring("DecideForReward"));
}

// --- Low memory ---------------------------------------------------------------------------------

TEST_F(Startup, TheLowMemoryWarningReachesTheHandlerOnlyOnceTheNetworkIsInitialized) {
    Install();
    Place();
    Frames(1);
    // Raised while the connectivity check is still running, when the controller must not react
    // yet. The same warning is raised again once consent gathering has been logged, and then it is
    // handled.
    engine.RaiseLowMemory();
    EXPECT_FALSE(log->ContainsSubstring("Low Memory"));
    Run(2.5);
    ASSERT_TRUE(log->Contains(kGathering));
    engine.RaiseLowMemory();
    EXPECT_TRUE(log->Contains("---------Device is on Low Memory Settings---------"));
}

// --- Small operations ---------------------------------------------------------------------------

TEST_F(Startup, CheckMyInternetAnswersFromTheKnownStateWithoutPingingAgain) {
    Install();
    Place();
    Frames(1);
    // Answers from the stored flag, which is still false at this moment although the internet
    // turns out to be there.
    controller->CheckMyInternet();  // while the start-up's check runs
    EXPECT_TRUE(log->Contains("Internet Not Available"));
    Run(3.0);
    // Read after the start-up's own pings are done, so any increase would come from the call under
    // test.
    const int pings = endpoint.Pings();
    controller->CheckMyInternet();
    EXPECT_TRUE(log->Contains("Internet Available"));
    Run(3.0);
    EXPECT_EQ(endpoint.Pings(), pings);
}

TEST_F(Startup, AdInspectorReportsBackOnTheMainThreadWithItsOutcome) {
    Install();
    Place();
    Frames(1);
    // The SDK is not initialized yet, so the inspector reports an error. The answer comes in a
    // later frame and not within the call, hence the wait of up to 1 s.
    controller->OpenAdInspector();
    EXPECT_TRUE(log->Contains("Opening ad Inspector."));
    ASSERT_TRUE(
        RunUntilLine("Ad Inspector failed to open with error: The SDK is not initialized. "
                     "(code 7, platform.ads)",
                     1.0));
    EXPECT_TRUE(log->Contains(
        "Ad Inspector failed to open with error: The SDK is not initialized. (code 7, "
        "platform.ads)"));
    // The same call succeeds once initialization is complete, which shows that the early failure
    // leaves nothing behind.
    ASSERT_TRUE(RunUntilLine(kCompleted));
    controller->OpenAdInspector();
    Run(4.0);
    EXPECT_TRUE(log->Contains("Ad Inspector opened successfully."));
}

class PrivacyOptions : public Startup, public ::testing::WithParamInterface<bool> {};

// The parameter says whether consent is required. If so, the privacy form opens; if not, there is
// no form to show and the outcome is a single error, with the start-up unharmed in both cases.
TEST_P(PrivacyOptions, ReportTheirOutcome) {
    const bool required = GetParam();
    World world;
    world.sdk.consent.required = required;
    Install(world);
    Place();
    ASSERT_TRUE(RunUntilLine(kCompleted));
    controller->OpenPrivacyOptions();
    EXPECT_TRUE(log->Contains("Showing privacy options form."));
    Run(8.0);
    if (required)
        EXPECT_TRUE(log->Contains("Privacy form opened successfully."));
    else
        EXPECT_THAT(
            log->Texts(platform::LogLevel::Error),
            ElementsAreArray({StartsWith("Failed to show consent privacy form with error: ")}));
}

// Bool() supplies false and true, and the lambda gives the two tests readable names in place of
// numbers.
INSTANTIATE_TEST_SUITE_P(Consent, PrivacyOptions, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Required" : "NotRequired"; });

TEST_F(Startup, SmallOperations) {
    Install();
    auto& c = Place();
    EXPECT_EQ(c.GetAndroidAppId(), "");
    EXPECT_EQ(AdController::GetIOSAppId(), "");
    EXPECT_TRUE(c.CreateAdRequest().ToString().empty());
    c.SetAdNetworkIds();
    c.LowDeviceCheck();  // remote configuration off: nothing fetched
    EXPECT_EQ(remote->InFlight(), 0u);
    // Read before the connectivity check has ended, so the list holds just its first entry; the
    // online path appends to it later.
    EXPECT_EQ(c.deviceIds, std::vector<std::string>{"SIMULATOR"});
    Run(3.0);
    // The online path adds the scene's test device, empty here, as it always has.
    EXPECT_EQ(c.deviceIds, (std::vector<std::string>{"SIMULATOR", ""}));
}

}  // namespace
