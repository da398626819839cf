// The remote configuration fetch at start-up read back from the run's log: every outcome but a
// pending one ends in exactly one initialization, the device-settings document is taken from the
// remote values by name, and the low-memory reaction acts once.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/ad_constants.hpp"
#include "ads/device_settings_manager.hpp"
#include "platform/device/application.hpp"
#include "platform/device/device.hpp"
#include "tests/ads/startup_fixture.hpp"

namespace {

using ads::AdConstants;
using ads::AdController;
using Json = nlohmann::json;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Runs the ad controller's start-up against a simulated remote configuration service and device,
// then checks what was logged and which flags were left set. Start, or Install followed by Place
// where a test needs its own World, builds the services and puts the controller in the scene. Run,
// Frames or RunUntil then move time on, so device settings and remote values changed in between
// are in force before the fetch ends. Assertions read the live log, the trace file through
// LogLines, Story and Records, and the static flags of AdConstants.
const std::string kGathering = "Ad Service gathering consent.";
const std::string kOnline = "<color=Green><b>Cloud Online Json Activated</b></color>";
const std::string kLocal = "<color=Red><b>Cloud Local Json Activated</b></color>";
const std::string kLowMemory = "---------Device is on Low Memory Settings---------";

// A document with one Android 10 entry whose three checks all fire on an empty device: memory
// makes it low-end, graphics and battery limit it. Low-memory switches keep only rewarded ads.
std::string AndroidTenDocument(int memory = 2048) {
    // Starting from the quiet document keeps every field that is not replaced below valid and
    // inactive.
    Json document = Json::parse(ads_test::kQuietDeviceSettings);
    const Json lowEnd = {{"lowEndDevice", true}, {"limitAds", false}};
    // Each reaction carries both flags, so the last check that fires decides the pair. On an empty
    // device memory gives low-end without a limit, then graphics and battery turn that into a
    // limit without low-end.
    const Json limit = {{"lowEndDevice", false}, {"limitAds", true}};
    // Json::array keeps the single entry inside an array; the nested pairs with a string first
    // become objects by nlohmann's initializer rule.
    document["androidSettings"] = Json::array({{{"os", "Android_10"},
                                                {"deviceHardware",
                                                 {{"threshold_SystemMemory", memory},
                                                  {"onLowMemorySettings", lowEnd},
                                                  {"threshold_GraphicsMemory", 512},
                                                  {"onlowGraphicsMemorySettings", limit},
                                                  {"threshold_BatteryLevel", 20},
                                                  {"onLowBatterySettings", limit}}},
                                                {"threshold_BatteryLevel", 15}}});
    // The names of the switches come from the quiet document, so a format added there is switched
    // off here without a change to this loop.
    for (auto& [key, value] : document["lowMemorySettings"].items())
        value = key == "RewardedAd";
    // Object keys are dumped in sorted order, so equal arguments give identical text. The test
    // that compares the value read back with a second call relies on this.
    return document.dump();
}

class RemoteConfigFetch : public ads_test::StartupFixture {
  protected:
    // An empty document leaves in place the quiet one that the fixture assigns before it runs this
    // lambda. No frame runs here, so a test can still empty the device or set remote values before
    // the controller acts on them.
    void Start(platform::FetchOutcome outcome, const std::string& document = {}) {
        World world;
        world.remote.fetch = outcome;
        Install(world);
        Place([document](AdController& c) {
            c.useRemoteConfig = true;
            c.remoteConfigJsonVariablsName = "Device_Settings_Json";
            if (!document.empty())
                c.jsonDefaultValue = document;
        });
    }
    std::size_t Count(const std::string& line) const { return log->CountOf(line); }
    // Story writes SDK calls with the prefix "ad: ", so "initialize" is counted as whole entries
    // reading "ad: initialize". The trace file is read again on each call.
    int CountOfCalls(const std::string& call) const {
        const auto story = Story();
        return static_cast<int>(std::count(story.begin(), story.end(), "ad: " + call));
    }
    // Frames until `done` holds (at most `limit` seconds).
    bool RunUntil(const std::function<bool()>& done, double limit) {
        // The limit is measured in the engine's time from now on, not from the start of the test.
        const double end = engine.GetTime().realTime + limit;
        // The condition is tested before each frame, so one that already holds costs no frame and
        // the test stops on the first frame that meets it.
        while (!done() && engine.GetTime().realTime < end)
            Frames(1);
        // Asked once more because the frame that reaches the limit may also have met the
        // condition. The predicate is therefore called repeatedly and must not change anything.
        return done();
    }
    // The lines from `first` on, up to `count` of them.
    std::vector<std::string> LinesFrom(const std::string& first, std::size_t count) const {
        const auto lines = LogLines();
        // Begins at the first occurrence. If the line was never logged the result is empty, and an
        // ElementsAre on it fails with nothing matched.
        auto it = std::find(lines.begin(), lines.end(), first);
        std::vector<std::string> out;
        for (; it != lines.end() && out.size() < count; ++it)
            out.push_back(*it);
        return out;
    }
    // Zero lies below the thresholds of AndroidTenDocument (2048 memory, 512 graphics, 20
    // battery), so its three checks fire. Call it after Install, which creates the device, and
    // before the frames in which the checks run.
    void EmptyDevice() {
        auto settings = device->device.Settings();
        settings.systemMemoryMB = 0;
        settings.graphicsMemoryMB = 0;
        settings.batteryLevel = 0.0f;
        device->device.Apply(settings);
    }
};

struct OutcomeCase {
    // Becomes the suffix of the generated test name, so it must be unique and made of letters,
    // digits or underscores, as GoogleTest requires.
    const char* name;
    platform::FetchOutcome outcome;
    std::vector<std::string> lines;  // in this order, not necessarily next to one another
    // False only for the pending fetch; it selects the expected counts of consent, SDK and warning
    // entries below.
    bool initializes;
};

class FetchOutcomes : public RemoteConfigFetch,
                      public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(FetchOutcomes, EndInExactlyOneInitializationExceptWhenPending) {
    const auto& c = GetParam();
    Start(c.outcome);
    Run(30.0);
    const auto lines = LogLines();
    auto at = lines.begin();
    for (const auto& expected : c.lines) {
        // The search resumes at the previous match, not after it. Other lines may stand between
        // two expected ones, but a line listed twice in a row would be satisfied by a single
        // entry.
        at = std::find(at, lines.end(), expected);
        ASSERT_NE(at, lines.end()) << "missing, or out of order: " << expected << "\n"
                                   << ::testing::PrintToString(lines);
    }
    EXPECT_EQ(Count(kGathering), c.initializes ? 1u : 0u);
    EXPECT_EQ(AdController::_isInitialized.has_value(), c.initializes);
    // One initialization leaves two "initialize" records in the trace, so 2 stands for a single
    // run and 4 would mean that it happened twice.
    EXPECT_EQ(CountOfCalls("initialize"), c.initializes ? 2 : 0);
    const auto warnings = log->Texts(platform::LogLevel::Warning);
    // The missing initialization must not be silent: a pending fetch leaves exactly one warning,
    // and the other outcomes leave none.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const auto& w) { return w.find("still pending") != w.npos; }),
              c.initializes ? 0 : 1);
    EXPECT_THAT(log->Texts(platform::LogLevel::Error), IsEmpty());
    ASSERT_TRUE(controller->lastFetchReport);
}

// The times are compared as exact text, so a change in the timing of start-up shifts them: the
// fetch ends at 2.53 s, and the throttled case names a time 3600 s later. Pending also logs the
// success line, so that line alone does not show that initialization follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, FetchOutcomes,
    ::testing::Values(
        OutcomeCase{"Success",
                    platform::FetchOutcome::Success,
                    {"Fetch completed successfully!", kOnline, kGathering,
                     "Remote data loaded and ready (last fetch time 2.53 s)."},
                    true},
        OutcomeCase{
            "Failure",
            platform::FetchOutcome::Failure,
            {"Fetch encountered an error.", kLocal, kGathering, "Fetch failed for unknown reason"},
            true},
        OutcomeCase{
            "Timeout",
            platform::FetchOutcome::Timeout,
            {"Fetch encountered an error.", kLocal, kGathering, "Fetch failed for unknown reason"},
            true},
        OutcomeCase{
            "Throttled",
            platform::FetchOutcome::Throttled,
            {"Fetch encountered an error.", kLocal, kGathering, "Fetch throttled until 3602.53 s"},
            true},
        OutcomeCase{"Cancelled",
                    platform::FetchOutcome::Cancelled,
                    {"Fetch canceled.", kLocal, kGathering, "Fetch failed for unknown reason"},
                    true},
        OutcomeCase{"Pending",
                    platform::FetchOutcome::Pending,
                    {"Fetch completed successfully!", "Latest Fetch call still pending."},
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigFetch, AFailedFetchChecksAnEmptyDeviceWithTheSceneDocumentBeforeConsent) {
    Start(platform::FetchOutcome::Failure, AndroidTenDocument());
    EmptyDevice();
    Run(5.0);
    // The eight lines must be adjacent: the fetch result, the choice of the local document, four
    // device checks, then consent. Any line logged in between breaks the match, which is how the
    // order of checking before consent is held.
    EXPECT_THAT(
        LinesFrom("Fetch encountered an error.", 8),
        ElementsAre("Fetch encountered an error.", kLocal,
                    "========== Android OS 10 Detected =============",
                    "========== Android OS 10 Has low Ram than threshold =============",
                    "========== Android OS 10 Has low Graphics than threshold =============",
                    "========== Android OS 10 Has low Battery than threshold =============",
                    kGathering, "Gathering consent."));
    EXPECT_TRUE(log->Contains("Fetch failed for unknown reason"));
    // The battery's reaction came last: limited, and no longer low-end.
    EXPECT_FALSE(AdConstants::isLowEndDevice);
    EXPECT_TRUE(AdConstants::limitAds);
    EXPECT_EQ(controller->lastFetchReport->outcome, "failure");
}

TEST_F(RemoteConfigFetch, TheFirstValueWhoseNameIsPartOfTheKeySuppliesTheDocument) {
    Start(platform::FetchOutcome::Success);
    // Values set by hand come first in the service's order. "Device" is only a part of the key,
    // and wins; "Device_Settings_Json_Old" holds the key rather than being part of it.
    remote->SetValue("Device_Settings_Json_Old", "not a document");
    // The threshold of 8192 makes the simulated device low-end as it stands, while the quiet
    // document does not. The flag checked below therefore tells which of the two documents was
    // applied.
    remote->SetValue("Device", AndroidTenDocument(8192));
    remote->SetValue("Device_Settings_Json", ads_test::kQuietDeviceSettings);
    Run(5.0);
    EXPECT_EQ(controller->getJsonRemoteConfigValue(), AndroidTenDocument(8192));
    EXPECT_TRUE(AdConstants::isLowEndDevice);
    EXPECT_THAT(log->Texts(platform::LogLevel::Error), IsEmpty());
    // An assertion and not an expectation, because the next line indexes the first element.
    ASSERT_EQ(controller->fetchValue.size(), 3u);
    EXPECT_EQ(controller->fetchValue[0].first, "Device_Settings_Json_Old");
    EXPECT_TRUE(controller->lastFetchReport->documentFromRemote);
}

TEST_F(RemoteConfigFetch, ValuesActivatedByOneFetchAreReadByTheNext) {
    World world;
    // The values belong to the service before the controller exists, but become readable only once
    // a fetch has activated them.
    world.remote.values = {{"Accepted_Car_Ad_Active", true},
                           {"Device_Settings_Json", Json::parse(AndroidTenDocument(8192))}};
    Install(world);
    Place([](AdController& c) {
        c.useRemoteConfig = true;
        c.remoteConfigJsonVariablsName = "Device_Settings_Json";
    });
    Run(5.0);
    // The keys were read before this fetch's values were activated.
    EXPECT_FALSE(controller->lastFetchReport->documentFromRemote);
    EXPECT_FALSE(AdConstants::isLowEndDevice);
    // The switch from this fetch is already counted in the report, although the document of the
    // same fetch was not used.
    EXPECT_EQ(controller->lastFetchReport->switchesOn, 1u);
    EXPECT_TRUE(remote->GetBool("Accepted_Car_Ad_Active"));

    // Repeats the check, fetch and initialization, which is why the gathering line is expected
    // twice. The document activated by the first fetch is now found and its 8192 threshold
    // applies.
    controller->LowDeviceCheck();
    Run(5.0);
    EXPECT_EQ(Count(kGathering), 2u);
    EXPECT_TRUE(AdConstants::isLowEndDevice);
    EXPECT_TRUE(controller->lastFetchReport->documentFromRemote);
}

TEST_F(RemoteConfigFetch, AnOutcomeAfterALaterFetchStartedEndsNothing) {
    Start(platform::FetchOutcome::Success);
    Frames(1);
    // Waits for the point where the start-up's fetch is under way but has not ended, so that the
    // call below overlaps it. Two fetches then yield one initialization.
    ASSERT_TRUE(RunUntil([&] { return log->Contains("------Internet Available------"); }, 5.0));
    controller->FetchCloud();  // while the start-up's fetch is under way
    Run(10.0);
    EXPECT_EQ(Count(kGathering), 1u);
    EXPECT_TRUE(log->ContainsSubstring("went on without it: ignored"));
}

// --- Low memory ---------------------------------------------------------------------------------

TEST_F(RemoteConfigFetch, LowMemoryActsOnceTrimsAndIsReportedAsTrimMemory) {
    Start(platform::FetchOutcome::Success, AndroidTenDocument(1024));
    // The gathering line marks that initialization has been reached; low memory is raised only
    // after it.
    ASSERT_TRUE(RunUntil([&] { return log->Contains(kGathering); }, 5.0));
    engine.RaiseLowMemory();
    engine.RaiseLowMemory();
    // Another initialization does not subscribe the reaction again.
    controller->InitializeAdNetwork();
    engine.RaiseLowMemory();
    Run(15.0);

    EXPECT_EQ(Count(kLowMemory), 1u);
    EXPECT_EQ(controller->deviceSettingMode, ads::DeviceSetting::TrimMemory);
    // Only the per-format switches change.
    EXPECT_TRUE(AdConstants::showRewardedAd);
    EXPECT_FALSE(AdConstants::showBannerAd);
    EXPECT_FALSE(AdConstants::showInterstitialAd);
    EXPECT_FALSE(AdConstants::isLowEndDevice);
    const auto& gc = device->application.Gc();
    EXPECT_EQ(gc.Mode(), platform::GcMode::Enabled);
    EXPECT_EQ(gc.Recorded().fullCollections, 1);
    EXPECT_EQ(device->application.UnloadCount(), 1);

    std::vector<std::string> reported;
    // The kind is compared first because only records of some kinds carry a name, and nlohmann's
    // const operator[] requires the key to exist.
    for (const auto& r : Records())
        if (r["kind"] == "analytics" && r["name"] == "Device_Settings")
            reported.push_back(r["params"].dump());
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_THAT(reported[0], HasSubstr("TrimMemory"));
}

TEST_F(RemoteConfigFetch, LowMemoryWithoutReadSettingsStillCollects) {
    // Valid JSON that yields no device settings, so the switches cannot be changed but the memory
    // is still collected.
    Start(platform::FetchOutcome::Success, "{\"platform\": 1}");
    ASSERT_TRUE(RunUntil([&] { return log->Contains(kGathering); }, 5.0));
    engine.RaiseLowMemory();
    EXPECT_EQ(Count(kLowMemory), 1u);
    EXPECT_THAT(log->Texts(platform::LogLevel::Warning),
                Contains(HasSubstr("no device settings were read")));
    EXPECT_EQ(device->application.Gc().Recorded().fullCollections, 1);
    EXPECT_TRUE(AdConstants::showBannerAd);
}

TEST_F(RemoteConfigFetch, LowMemoryWithoutADeviceSettingsManagerStillCollects) {
    World world;
    // Without the template no settings manager can be created, which is a different path from a
    // manager whose document held no settings: the warning differs, the collection does not.
    world.deviceSettingsTemplate = false;
    Install(world);
    Place();
    ASSERT_TRUE(RunUntil([&] { return log->Contains(kGathering); }, 5.0));
    engine.RaiseLowMemory();
    EXPECT_EQ(Count(kLowMemory), 1u);
    EXPECT_THAT(log->Texts(platform::LogLevel::Warning),
                Contains(HasSubstr("the ad switches stay as they are")));
    EXPECT_EQ(device->application.Gc().Recorded().fullCollections, 1);
    EXPECT_EQ(device->application.UnloadCount(), 1);
}

// Calls both methods directly with no frame run, so nothing from start-up can set the flag.
TEST_F(RemoteConfigFetch, LimitAndUnlimitSetTheFlag) {
    Install();
    Place();
    controller->LimitDevice();
    EXPECT_TRUE(AdConstants::limitAds);
    controller->unLimitDevice();
    EXPECT_FALSE(AdConstants::limitAds);
}

}  // namespace
