// The device-settings document read whole or not at all, and the device check against it: which
// entries are visited, which checks fire at their boundaries, and what the reactions leave in the
// ad switches.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/ad_constants.hpp"
#include "ads/device_settings_document.hpp"
#include "ads/device_settings_manager.hpp"
#include "ads/untrusted_json.hpp"
#include "platform/device/device.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using ads::AdConstants;
using ads::DeviceSettingsManager;
using Json = nlohmann::json;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// The two flags a check leaves behind when it fires. Both are written together, so a reaction with
// false clears a flag that an earlier one had set.
Json Reaction(bool lowEnd, bool limit) {
    return {{"lowEndDevice", lowEnd}, {"limitAds", limit}};
}

// An entry whose memory check makes the device low-end, graphics check limits it, and battery
// check does both.
Json Entry(const std::string& os, int memory, int graphics, int battery, int innerBattery = 50) {
    // The battery threshold appears twice in an entry, inside deviceHardware and beside it. The
    // inner one defaults to 50 so that it differs from the outer values used here, and a reader
    // taking the wrong one gives a visibly different result.
    return {{"os", os},
            {"deviceHardware",
             {{"threshold_SystemMemory", memory},
              {"onLowMemorySettings", Reaction(true, false)},
              {"threshold_GraphicsMemory", graphics},
              {"onlowGraphicsMemorySettings", Reaction(false, true)},
              {"threshold_BatteryLevel", innerBattery},
              {"onLowBatterySettings", Reaction(true, true)}}},
            {"threshold_BatteryLevel", battery}};
}

// The key names, mixed case included, are the ones the parser looks for. All eight are written
// because a settings block has to be complete to be accepted.
Json Control(bool on) {
    Json control;
    for (const char* key : {"banner", "adaptiveBanner", "native", "staticAd", "interstitialAd",
                            "RewardedAd", "RewardedInterstitialAd", "appOpenAd"})
        control[key] = on;
    return control;
}

// Low-end: only banners stay; limited: nothing stays; low memory: only rewarded ads stay.
Json Document(const std::string& platform, Json android, Json ios = Json::array()) {
    // The three blocks switch on different formats, so the switches found after a check tell which
    // block was applied last.
    Json lowEnd = Control(false);
    lowEnd["banner"] = true;
    Json lowMemory = Control(false);
    lowMemory["RewardedAd"] = true;
    return {{"platform", platform},
            {"androidSettings", std::move(android)},
            {"iosSettings", std::move(ios)},
            {"lowEndDeviceSettings", lowEnd},
            {"limitadsettings", Control(false)},
            {"lowMemorySettings", lowMemory}};
}

// Lists the switches in the same order as the keys in Control. The expected vectors below rely on
// that order, so a change to it has to be made in both places.
std::vector<bool> Switches() {
    return {AdConstants::showBannerAd,
            AdConstants::showAdaptiveBannerAd,
            AdConstants::showNativeBannerAd,
            AdConstants::showStaticAd,
            AdConstants::showInterstitialAd,
            AdConstants::showRewardedAd,
            AdConstants::showRewardedInterstitialAd,
            AdConstants::showAppOpenAd};
}
const std::vector<bool> kAllOn(8, true);
const std::vector<bool> kAllOff(8, false);
// Banner is the first of the eight positions, as left by the low-end block of Document.
const std::vector<bool> kBannerOnly = {true, false, false, false, false, false, false, false};
// Rewarded is the sixth position, as left by the low-memory block of Document.
const std::vector<bool> kRewardedOnly = {false, false, false, false, false, true, false, false};

class DeviceSettingsTest : public testing_support::EngineFixture {
  protected:
    // The switches and flags are static, so they are restored on the way in as well as on the way
    // out. Neither an earlier test nor a later one then sees what a check changed.
    DeviceSettingsTest() { AdConstants::RestoreInitialValues(); }
    ~DeviceSettingsTest() override { AdConstants::RestoreInitialValues(); }

    // The device is registered before the manager is created, so the manager finds it whenever it
    // comes to check. A test calls this once and then feeds documents to the manager it returns.
    DeviceSettingsManager& Manager(platform::DeviceSettings device) {
        engine.AddSystem<platform::Device>(device);
        return engine.CreateObject("RemoteDeviceSettings").AddBehaviour<DeviceSettingsManager>();
    }
    std::vector<std::string> InfoLines() const { return log->Texts(platform::LogLevel::Info); }
};

// Battery is given here as a fraction from 0 to 1, while a document gives its threshold in
// percent: a level of 0.2 meets a threshold of 20.
platform::DeviceSettings Phone(platform::RuntimePlatform platform, const std::string& os,
                               int memory, int graphics, float battery) {
    platform::DeviceSettings device;
    device.platform = platform;
    device.operatingSystem = os;
    device.systemMemoryMB = memory;
    device.graphicsMemoryMB = graphics;
    device.batteryLevel = battery;
    return device;
}

// --- The document -------------------------------------------------------------------------------

TEST(DeviceSettingsDocument, ReadsEveryMemberAndTheEntryBatteryThresholdWins) {
    // The Android entry carries 20 beside the hardware block and 50 inside it, so the value read
    // back shows which one was kept. The two lists have different lengths, which would give away a
    // reader that swapped them.
    const Json document =
        Document("Ios", Json::array({Entry("Android_9_0", 3000, 512, 20, 50)}),
                 Json::array({Entry("IOS_14", 2048, 256, 10), Entry("Any", 1024, 128, 5)}));
    std::string error;
    const auto settings = ads::ParseDeviceSettingsDocument(document.dump(), &error);
    // The result is dereferenced from here on, so a refusal ends the test and prints the parser's
    // reason.
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->platform, ads::DeviceType::Ios);
    ASSERT_EQ(settings->androidSettings.size(), 1u);
    EXPECT_EQ(settings->androidSettings[0].os, ads::AndroidOS::Android_9_0);
    const auto& hardware = settings->androidSettings[0].deviceHardware;
    EXPECT_EQ(hardware.threshold_SystemMemory, 3000);
    EXPECT_EQ(hardware.threshold_GraphicsMemory, 512);
    // The outer 20 replaced the inner 50. The parsed structure has a single battery threshold, and
    // it sits with the hardware values.
    EXPECT_EQ(hardware.threshold_BatteryLevel, 20);
    EXPECT_EQ(hardware.onlowGraphicsMemorySettings, (ads::DeviceLowMemorySettings{false, true}));
    ASSERT_EQ(settings->iosSettings.size(), 2u);
    EXPECT_EQ(settings->iosSettings[1].os, ads::IOSOS::Any);
    EXPECT_TRUE(settings->lowEndDeviceSettings.banner);
    EXPECT_FALSE(settings->lowEndDeviceSettings.appOpenAd);
    EXPECT_TRUE(settings->lowMemorySettings.RewardedAd);

    // What the editing aid writes reads back the same.
    EXPECT_EQ(ads::ParseDeviceSettingsDocument(ads::DeviceSettingsDocument(*settings), nullptr),
              settings);
}

// Each case takes a good document and breaks one thing, so the reason can point only to that. The
// reasons begin with the path to the member, including the index in a list, because a document may
// hold many entries of the same shape.
TEST(DeviceSettingsDocument, RefusesAnythingItCannotReadWholeAndSaysWhere) {
    const Json good = Document("Android", Json::array({Entry("Android_10", 2048, 512, 15)}));
    // The change is made to a copy, so every case starts from the same good document and does not
    // carry the damage of an earlier one.
    auto with = [&](const std::function<void(Json&)>& change) {
        Json document = good;
        change(document);
        return document.dump();
    };
    struct Case {
        std::string text;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"", "the document is empty"},
        {"{\"platform\": \"Android\", ", "the document is not valid JSON"},
        {"[1, 2]", "the document must be an object, not array"},
        {"\"Android\"", "the document must be an object, not string"},
        {with([](Json& d) { d.erase("limitadsettings"); }), "limitadsettings: missing"},
        {with([](Json& d) { d["platform"] = "Windows"; }),
         "platform: unknown platform 'Windows' (Android or Ios)"},
        {with([](Json& d) { d["platform"] = "android"; }), "platform: unknown platform 'android'"},
        {with([](Json& d) { d["platform"] = 0; }), "platform: expected a name, got number"},
        {with([](Json& d) { d["androidSettings"][0]["os"] = "Android_13"; }),
         "androidSettings[0].os: unknown Android version 'Android_13'"},
        {with([](Json& d) { d["iosSettings"] = Json::array({Entry("Android_10", 1, 1, 1)}); }),
         "iosSettings[0].os: unknown iOS version 'Android_10'"},
        {with([](Json& d) { d["androidSettings"] = Json::object(); }),
         "androidSettings: expected a list of device entries, got object"},
        {with([](Json& d) { d["androidSettings"][0] = 7; }),
         "androidSettings[0]: expected a device entry (an object), got number"},
        {with([](Json& d) {
             // A number written as text is refused and not converted, even though "2048" would
             // convert cleanly.
             d["androidSettings"][0]["deviceHardware"]["threshold_SystemMemory"] = "2048";
         }),
         "androidSettings[0].deviceHardware.threshold_SystemMemory: expected a whole number, got "
         "string"},
        {with([](Json& d) {
             // A fraction is refused and not cut down to 512, as an implicit conversion to an
             // integer would do.
             d["androidSettings"][0]["deviceHardware"]["threshold_GraphicsMemory"] = 512.5;
         }),
         "threshold_GraphicsMemory: expected a whole number"},
        {with([](Json& d) {
             // The lower bound is 0, which is itself accepted; a negative amount of memory is out
             // of range.
             d["androidSettings"][0]["deviceHardware"]["threshold_SystemMemory"] = -1;
         }),
         "threshold_SystemMemory: expected 0 to 2147483647, got -1"},
        {with([](Json& d) {
             // 2 to the power of 63 fits an unsigned 64-bit number but not a signed one. Read as
             // signed it could turn negative, so the range has to be checked before the value is
             // narrowed to an int.
             d["androidSettings"][0]["deviceHardware"]["threshold_SystemMemory"] = std::uint64_t{1}
                                                                                   << 63;
         }),
         "threshold_SystemMemory: expected 0 to 2147483647"},
        {with([](Json& d) { d["androidSettings"][0]["threshold_BatteryLevel"] = 101; }),
         "androidSettings[0].threshold_BatteryLevel: expected 0 to 100, got 101"},
        {with([](Json& d) { d["androidSettings"][0].erase("threshold_BatteryLevel"); }),
         "androidSettings[0].threshold_BatteryLevel: missing"},
        {with([](Json& d) {
             // A 1 does not stand for true; flags have to be JSON booleans.
             d["androidSettings"][0]["deviceHardware"]["onLowBatterySettings"]["limitAds"] = 1;
         }),
         "onLowBatterySettings.limitAds: expected true or false, got number"},
        {with([](Json& d) { d["lowMemorySettings"]["appOpenAd"] = "true"; }),
         "lowMemorySettings.appOpenAd: expected true or false, got string"},
        {with([](Json& d) { d["lowEndDeviceSettings"] = nullptr; }),
         "lowEndDeviceSettings: expected an object, got null"},
        {std::string(65, '[') + std::string(65, ']'), "nested deeper than 64 levels"},
    };
    for (const auto& c : cases) {
        // Names the failing case by its first 120 characters, which keeps the output short for
        // whole documents and for the deeply nested text.
        SCOPED_TRACE(c.text.substr(0, 120));
        std::string error;
        EXPECT_FALSE(ads::ParseDeviceSettingsDocument(c.text, &error));
        // Looks for a part of the message, since several of the expected reasons leave out the
        // beginning of the path or the value that was found.
        EXPECT_THAT(error, HasSubstr(c.reason));
    }
}

// The limit is tested on both of its sides: 64 nested lists are accepted and 65 are refused. The
// unclosed text of 200000 brackets is not valid JSON either, so what it adds is that refusing it
// must not exhaust the stack.
TEST(UntrustedJson, KeepsSixtyFourLevelsAndRejectsTheSixtyFifth) {
    std::string error;
    EXPECT_TRUE(ads::ParseUntrustedJson(std::string(64, '[') + std::string(64, ']'), &error));
    EXPECT_FALSE(ads::ParseUntrustedJson(std::string(65, '[') + std::string(65, ']'), &error));
    EXPECT_EQ(error, "nested deeper than 64 levels");
    // Far deeper than any stack would take if the parser or the destructor recursed.
    EXPECT_FALSE(ads::ParseUntrustedJson(std::string(200000, '['), &error));
}

// --- The device check ---------------------------------------------------------------------------

struct CheckCase {
    // Also becomes the suffix of the test's name, so it has to be unique and made of letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    platform::DeviceSettings device;
    Json document;
    // Holds every information line the check writes, so an entry that is visited without need
    // fails a case just as a missing one does.
    std::vector<std::string> lines;  // information lines, in order
    bool lowEnd;
    bool limited;
};

class DeviceCheck : public DeviceSettingsTest, public ::testing::WithParamInterface<CheckCase> {};

// One call to GetJson both reads the document and checks the device against it. The log shows
// which entries were visited and which checks fired, and the two flags show what the reactions
// left behind.
TEST_P(DeviceCheck, VisitsTheMatchingEntriesAndFiresAtItsBoundaries) {
    const auto& c = GetParam();
    auto& manager = Manager(c.device);
    manager.GetJson(c.document.dump());
    EXPECT_THAT(InfoLines(), ElementsAreArray(c.lines));
    EXPECT_EQ(AdConstants::isLowEndDevice, c.lowEnd);
    EXPECT_EQ(AdConstants::limitAds, c.limited);
    // Keeps a refused document from passing as a check in which nothing fired, since both would
    // leave the flags down and the log without lines.
    EXPECT_TRUE(log->Texts(platform::LogLevel::Error).empty());
}

// This system text has no ".0" after the 9, so the name "Android OS 9.0" does not occur in it.
// That makes the phone fit for the cases in which no named Android entry may match.
const auto kAndroid9 =
    Phone(platform::RuntimePlatform::Android, "Android OS 9 / API-28", 3000, 1024, 0.8f);
const auto kIos14 = Phone(platform::RuntimePlatform::IOS, "iPhone OS 14.2", 3000, 1024, 0.8f);

// Values sit on either side of each threshold. On Android 3000 MB against 3000 fires and 3001 does
// not; on iOS 3000 stays quiet and 2999 fires. A memory threshold of 0 keeps its check silent for
// these phones, and so does a battery threshold of 0 at 80 percent. In the last case memory sets
// low-end without a limit, and graphics then writes the opposite pair, so only the limit is left
// although both checks fired.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceCheck,
    ::testing::Values(
        // On Android a threshold counts when reached; "Android OS 9.0" is not in "Android OS 9".
        CheckCase{
            "AndroidMemoryAtTheThreshold",
            Phone(platform::RuntimePlatform::Android, "Android OS 9.0 / API-28", 3000, 1024, 0.8f),
            Document("Android", Json::array({Entry("Android_9_0", 3000, 512, 20)})),
            {"========== Android OS 9.0 Detected =============",
             "========== Android OS 9.0 Has low Ram than threshold ============="},
            true,
            false},
        CheckCase{
            "AndroidOneAboveTheThreshold",
            Phone(platform::RuntimePlatform::Android, "Android OS 9.0 / API-28", 3001, 1024, 0.8f),
            Document("Android", Json::array({Entry("Android_9_0", 3000, 512, 20)})),
            {"========== Android OS 9.0 Detected ============="},
            false,
            false},
        // On iOS it counts only when undercut.
        CheckCase{"IosMemoryAtTheThreshold",
                  kIos14,
                  Document("Ios", Json::array(), Json::array({Entry("IOS_14", 3000, 1024, 20)})),
                  {"========== iPhone OS 14 Detected ============="},
                  false,
                  false},
        CheckCase{"IosOneBelowTheThreshold",
                  Phone(platform::RuntimePlatform::IOS, "iPhone OS 14.2", 2999, 1023, 0.8f),
                  Document("Ios", Json::array(), Json::array({Entry("IOS_14", 3000, 1024, 20)})),
                  {"========== iPhone OS 14 Detected =============",
                   "========== iPhone OS 14 Has low Ram than threshold =============",
                   "========== iPhone OS 14 Has low Graphics than threshold ============="},
                  false,
                  true},
        // 20 in the entry is a level of 0.20 or less, whatever deviceHardware says (50).
        CheckCase{
            "BatteryAtTwentyPercent",
            Phone(platform::RuntimePlatform::Android, "Android OS 10 / API-29", 4096, 1024, 0.2f),
            Document("Android", Json::array({Entry("Android_10", 2048, 512, 20, 50)})),
            {"========== Android OS 10 Detected =============",
             "========== Android OS 10 Has low Battery than threshold ============="},
            true,
            true},
        CheckCase{
            "BatteryJustAboveTwentyPercent",
            Phone(platform::RuntimePlatform::Android, "Android OS 10 / API-29", 4096, 1024, 0.21f),
            Document("Android", Json::array({Entry("Android_10", 2048, 512, 20, 50)})),
            {"========== Android OS 10 Detected ============="},
            false,
            false},
        // Android's Any entry is only a fallback, visited when no named entry fired.
        CheckCase{"AndroidAnyWhenNoNamedEntryFired",
                  kAndroid9,
                  Document("Android", Json::array({Entry("Any", 4096, 0, 0),
                                                   Entry("Android_10", 8192, 0, 0)})),
                  {"========== Any Has low Ram than threshold ============="},
                  true,
                  false},
        CheckCase{
            "AndroidAnySkippedWhenANamedEntryFired",
            Phone(platform::RuntimePlatform::Android, "Android OS 10 / API-29", 4096, 1024, 0.8f),
            Document("Android",
                     Json::array({Entry("Any", 8192, 8192, 0), Entry("Android_10", 0, 2048, 0)})),
            {"========== Android OS 10 Detected =============",
             "========== Android OS 10 Has low Graphics than threshold ============="},
            false,
            true},
        // iOS's Any entry is visited on every device, with an empty name.
        CheckCase{"IosAnyVisitedFirstWithAnEmptyName",
                  kIos14,
                  Document("Ios", Json::array(), Json::array({Entry("Any", 4096, 0, 0)})),
                  {"==========  Detected =============",
                   "==========  Has low Ram than threshold ============="},
                  true,
                  false},
        CheckCase{"IosAnyVisitedAgainWhenNothingFired",
                  kIos14,
                  Document("Ios", Json::array(), Json::array({Entry("Any", 0, 0, 0)})),
                  {"==========  Detected ============="},
                  false,
                  false},
        // The document's platform decides which list is checked.
        CheckCase{"TheDocumentPlatformChoosesTheList",
                  kAndroid9,
                  Document("Ios", Json::array({Entry("Android_9_0", 8192, 0, 0)}),
                           Json::array({Entry("IOS_14", 8192, 0, 0)})),
                  {},
                  false,
                  false},
        // A later reaction overwrites an earlier one.
        CheckCase{
            "TheLastReactionDecides",
            Phone(platform::RuntimePlatform::Android, "Android OS 10 / API-29", 1000, 100, 0.8f),
            Document("Android", Json::array({Entry("Android_10", 2048, 512, 0)})),
            {"========== Android OS 10 Detected =============",
             "========== Android OS 10 Has low Ram than threshold =============",
             "========== Android OS 10 Has low Graphics than threshold ============="},
            false,
            true}),
    [](const auto& info) { return std::string(info.param.name); });

// The two arguments of SetAdsControl are the low-end flag and the limit flag. When both are set,
// the low-end block goes in first and the limit block over it, so the banner allowed by the former
// ends up off. With both clear the flags drop, but no block is applied and the switches stay as
// they were.
TEST_F(DeviceSettingsTest, LimitSwitchesLieOverTheLowEndOnesAndALaterClearReactionKeepsThem) {
    auto& manager = Manager({});
    // Both lists are empty, so the check fires nothing. The call is still needed, because it
    // stores the settings blocks that SetAdsControl takes the switches from.
    manager.GetJson(Document("Android", Json::array()).dump());
    manager.SetAdsControl({true, false});
    EXPECT_EQ(Switches(), kBannerOnly);
    manager.SetAdsControl({true, true});
    EXPECT_EQ(Switches(), kAllOff);
    EXPECT_TRUE(AdConstants::isLowEndDevice);
    EXPECT_TRUE(AdConstants::limitAds);
    manager.SetAdsControl({false, false});
    EXPECT_FALSE(AdConstants::isLowEndDevice);
    EXPECT_FALSE(AdConstants::limitAds);
    EXPECT_EQ(Switches(), kAllOff);
}

// The device is weak enough for the good entry to fire, with 512 MB against 2048, so a document
// applied in part would show in the flags. A refusal has to leave the flags, the switches and the
// settings read earlier as they are.
TEST_F(DeviceSettingsTest, ADocumentThatCannotBeReadChangesNothing) {
    auto device =
        Phone(platform::RuntimePlatform::Android, "Android OS 10 / API-29", 512, 64, 0.1f);
    auto& manager = Manager(device);
    const Json good = Document("Android", Json::array({Entry("Android_10", 2048, 512, 20)}));
    manager.GetJson(good.dump());
    const auto kept = manager.deviceSettings;
    ASSERT_TRUE(kept);
    // The good document did change the flags and switches. Putting them back, and clearing the log
    // in the next line, means that whatever is found later comes from the bad texts.
    AdConstants::RestoreInitialValues();
    log->Clear();

    // The second entry is bad: the first, which would fire, must not be applied either.
    Json bad = good;
    // The bad entry is second so that a reader applying entries as it goes would already have
    // acted on the first one when it met the error.
    bad["androidSettings"].push_back(Entry("Android_10", 1, 1, 1));
    bad["androidSettings"][1]["deviceHardware"]["onLowMemorySettings"]["lowEndDevice"] = "yes";
    // Three ways to fail: a wrong type deep inside, no text at all, and valid JSON that is not an
    // object. Each one must log exactly one error, in this order.
    for (const std::string& text : {bad.dump(), std::string(), std::string("null")}) {
        manager.GetJson(text);
        EXPECT_EQ(manager.deviceSettings, kept);
        EXPECT_FALSE(AdConstants::isLowEndDevice);
        EXPECT_FALSE(AdConstants::limitAds);
        EXPECT_EQ(Switches(), kAllOn);
    }
    EXPECT_THAT(log->Texts(platform::LogLevel::Error),
                ElementsAre(HasSubstr("lowEndDevice: expected true or false, got string"),
                            HasSubstr("the document is empty"),
                            HasSubstr("the document must be an object, not null")));
    EXPECT_TRUE(InfoLines().empty());
}

// Before any document has been read there are no low-memory settings, so the call warns and
// changes nothing. Afterwards it replaces all eight switches but leaves the two device flags to
// the check.
TEST_F(DeviceSettingsTest, LowMemorySettingsTouchOnlyThePerFormatSwitches) {
    auto& manager = Manager({});
    manager.ApplyLowMemorySettings();  // nothing read yet: nothing to apply
    EXPECT_EQ(Switches(), kAllOn);
    EXPECT_THAT(log->Texts(platform::LogLevel::Warning),
                ElementsAre(HasSubstr("no device settings were read")));

    manager.GetJson(Document("Android", Json::array()).dump());
    // Raised by hand because the document has no entries that could raise it; a call that reset
    // the flags as well would then be noticed.
    AdConstants::isLowEndDevice = true;
    manager.ApplyLowMemorySettings();
    EXPECT_EQ(Switches(), kRewardedOnly);
    EXPECT_TRUE(AdConstants::isLowEndDevice);
    EXPECT_FALSE(AdConstants::limitAds);
}

// SaveJson writes settings out as a document, and GetJsonText reads one in without running the
// device check. The two must agree, so the settings are compared after the round trip.
TEST_F(DeviceSettingsTest, EditingAidsWriteTheDocumentAndNameThePlatform) {
    auto& manager = Manager({});
    ads::DeviceSettings settings;
    settings.platform = ads::DeviceType::Ios;
    // The values follow the order of the hardware structure: system memory 1024 with its reaction,
    // graphics memory 256 and battery 15 with the default ones. The battery value has to be
    // written beside the hardware block too, because the parser refuses an entry without it.
    settings.iosSettings.push_back({ads::IOSOS::IOS_13, {1024, {true, false}, 256, {}, 15, {}}});
    const std::string document = manager.SaveJson(settings);
    // Versions are written by name and not as numbers, which is the only form the parser accepts.
    EXPECT_THAT(document, HasSubstr(R"("os":"IOS_13")"));
    EXPECT_TRUE(log->Contains("Json String: " + document +
                              "\n ============= Json Ends here =============="));
    manager.GetJsonText(document);
    EXPECT_TRUE(log->Contains("Device settings are: Ios"));
    EXPECT_EQ(manager.deviceSettings, settings);
    // Only read, not checked.
    EXPECT_EQ(manager.currentIosDevice, ads::IOSDevice{});
}

// The name is built from the enumerator: Android_5_1 gives "Android OS 5.1" and Android_10 gives
// "Android OS 10". Any has no name, and neither has a value outside the enumeration, such as 12 or
// -1 forced in by a cast; these give an empty text and must not be used to read past a table of
// names.
TEST(DeviceSettingsNames, OperatingSystemNamesFollowTheEnumerations) {
    EXPECT_EQ(DeviceSettingsManager::GetAndroidOSName({ads::AndroidOS::Android_5_1, {}}),
              "Android OS 5.1");
    EXPECT_EQ(DeviceSettingsManager::GetAndroidOSName({ads::AndroidOS::Android_10, {}}),
              "Android OS 10");
    EXPECT_EQ(DeviceSettingsManager::GetAndroidOSName({ads::AndroidOS::Any, {}}), "");
    EXPECT_EQ(DeviceSettingsManager::GetAndroidOSName({static_cast<ads::AndroidOS>(12), {}}), "");
    EXPECT_EQ(DeviceSettingsManager::GetIOSOSName({ads::IOSOS::IOS_15, {}}), "iPhone OS 15");
    EXPECT_EQ(DeviceSettingsManager::GetIOSOSName({static_cast<ads::IOSOS>(-1), {}}), "");
}

}  // namespace
