/*
 * Reads device settings from JSON text and writes them back. Reading is strict: each member it
 * looks for must be present and of the right type, and the first fault throws Rejected with the
 * member's path, which ParseDeviceSettingsDocument turns into an error text and an empty result,
 * so a caller gets complete settings or none. The small readers at the top check one member each,
 * and Hardware, Entries, Control and Read build the records from them. The writers mirror that
 * layout, so a member added to one side has to be added to the other.
 */
#include "ads/device_settings_document.hpp"

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "ads/untrusted_json.hpp"

namespace ads {

namespace {

using Json = nlohmann::json;

// A document that cannot be used, with the path of the member at fault.
class Rejected : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string Describe(const Json& value) {
    return value.is_null() ? "null" : std::string(value.type_name());
}

// The path is the text in front of the key, with its closing dot, so that path and key join into
// the full name of the member. At the top level it is empty. The reference returned points into
// the document, which must outlive it.
const Json& Member(const Json& object, const std::string& path, const char* key) {
    const auto it = object.find(key);
    if (it == object.end())
        throw Rejected(path + key + ": missing");
    return *it;
}

const Json& Object(const Json& object, const std::string& path, const char* key) {
    const Json& value = Member(object, path, key);
    if (!value.is_object())
        throw Rejected(path + key + ": expected an object, got " + Describe(value));
    return value;
}

bool Bool(const Json& object, const std::string& path, const char* key) {
    const Json& value = Member(object, path, key);
    if (!value.is_boolean())
        throw Rejected(path + key + ": expected true or false, got " + Describe(value));
    return value.get<bool>();
}

int Threshold(const Json& object, const std::string& path, const char* key, int max) {
    const Json& value = Member(object, path, key);
    // A number written with a fraction is refused even when it is whole, so 50 passes and 50.0
    // does not.
    if (!value.is_number_integer())
        throw Rejected(path + key + ": expected a whole number, got " + Describe(value));
    // The JSON library keeps non-negative whole numbers from a text as unsigned. They are compared
    // as such because one above the signed 64-bit range would turn negative if read as signed.
    // With a maximum of 100, both 101 and -1 are refused.
    const bool inRange = value.is_number_unsigned()
                             ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                             : value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= max;
    if (!inRange)
        throw Rejected(path + key + ": expected 0 to " + std::to_string(max) + ", got " +
                       value.dump());
    // Past the range check the number is between 0 and max, itself an int, so narrowing loses
    // nothing.
    const auto number = value.get<std::int64_t>();
    return static_cast<int>(number);
}

std::string Text(const Json& object, const std::string& path, const char* key) {
    const Json& value = Member(object, path, key);
    if (!value.is_string())
        throw Rejected(path + key + ": expected a name, got " + Describe(value));
    return value.get<std::string>();
}

DeviceLowMemorySettings Reaction(const Json& object, const std::string& path, const char* key) {
    const Json& value = Object(object, path, key);
    const std::string inner = path + key + ".";
    // The values fill the record by position, so their order must stay that of the fields in
    // DeviceLowMemorySettings; both are bool, and a swap would still compile.
    return {Bool(value, inner, "lowEndDevice"), Bool(value, inner, "limitAds")};
}

// The largest value the int field can hold, so the only limits on a memory threshold are zero and
// the type itself.
constexpr int kMaxMegabytes = std::numeric_limits<int>::max();
constexpr int kMaxPercent = 100;

// Takes the whole device entry, not just its deviceHardware object, because the battery threshold
// is also read from the entry.
DeviceHardwareSettings Hardware(const Json& object, const std::string& path) {
    const Json& value = Object(object, path, "deviceHardware");
    const std::string inner = path + "deviceHardware.";
    DeviceHardwareSettings hardware;
    hardware.threshold_SystemMemory =
        Threshold(value, inner, "threshold_SystemMemory", kMaxMegabytes);
    hardware.onLowMemorySettings = Reaction(value, inner, "onLowMemorySettings");
    hardware.threshold_GraphicsMemory =
        Threshold(value, inner, "threshold_GraphicsMemory", kMaxMegabytes);
    hardware.onlowGraphicsMemorySettings = Reaction(value, inner, "onlowGraphicsMemorySettings");
    // Read although the entry's value replaces it below: the nested member must still be present
    // and between 0 and 100 for the document to be accepted. With 20 here and 15 in the entry, the
    // result is 15.
    hardware.threshold_BatteryLevel =
        Threshold(value, inner, "threshold_BatteryLevel", kMaxPercent);
    hardware.onLowBatterySettings = Reaction(value, inner, "onLowBatterySettings");
    // The entry's own battery threshold is the one that counts.
    hardware.threshold_BatteryLevel =
        Threshold(object, path, "threshold_BatteryLevel", kMaxPercent);
    return hardware;
}

// One reader for both platforms: `named` turns a version name into the platform's enumerator, and
// `kind` only words the error. An empty list is accepted and gives no devices, while an absent one
// is refused. Entries keep the order of the document, and repeated versions are all kept.
template <typename Device, typename Named>
std::vector<Device> Entries(const Json& document, const char* key, Named named, const char* kind) {
    const Json& list = Member(document, "", key);
    if (!list.is_array())
        throw Rejected(std::string(key) + ": expected a list of device entries, got " +
                       Describe(list));
    std::vector<Device> devices;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Counted from 0, so a fault in the second Android entry is reported under a path such as
        // androidSettings[1].deviceHardware.threshold_SystemMemory.
        const std::string path = std::string(key) + "[" + std::to_string(i) + "]";
        if (!list[i].is_object())
            throw Rejected(path + ": expected a device entry (an object), got " +
                           Describe(list[i]));
        const std::string inner = path + ".";
        const std::string name = Text(list[i], inner, "os");
        const auto os = named(name);
        if (!os)
            throw Rejected(inner + "os: unknown " + kind + " version '" + name + "'");
        devices.push_back({*os, Hardware(list[i], inner)});
    }
    return devices;
}

// The record starts with each switch on, but none of those defaults survives: a switch left out of
// the document is an error, not an implied true.
AdsControl Control(const Json& document, const char* key) {
    const Json& value = Object(document, "", key);
    const std::string inner = std::string(key) + ".";
    AdsControl control;
    control.banner = Bool(value, inner, "banner");
    control.adaptiveBanner = Bool(value, inner, "adaptiveBanner");
    control.native = Bool(value, inner, "native");
    control.staticAd = Bool(value, inner, "staticAd");
    control.interstitialAd = Bool(value, inner, "interstitialAd");
    control.RewardedAd = Bool(value, inner, "RewardedAd");
    control.RewardedInterstitialAd = Bool(value, inner, "RewardedInterstitialAd");
    control.appOpenAd = Bool(value, inner, "appOpenAd");
    return control;
}

// Both device lists are read and checked whatever the platform says, so a fault in the iOS list
// also rejects a document for Android. Members that no reader asks for are ignored.
DeviceSettings Read(const Json& document) {
    if (!document.is_object())
        throw Rejected("the document must be an object, not " + Describe(document));
    DeviceSettings settings;
    const std::string platform = Text(document, "", "platform");
    const auto type = DeviceTypeNamed(platform);
    if (!type)
        throw Rejected("platform: unknown platform '" + platform + "' (Android or Ios)");
    settings.platform = *type;
    settings.androidSettings =
        Entries<AndroidDevice>(document, "androidSettings", AndroidOSNamed, "Android");
    settings.iosSettings = Entries<IOSDevice>(document, "iosSettings", IOSOSNamed, "iOS");
    settings.lowEndDeviceSettings = Control(document, "lowEndDeviceSettings");
    settings.limitadsettings = Control(document, "limitadsettings");
    settings.lowMemorySettings = Control(document, "lowMemorySettings");
    return settings;
}

using Written = nlohmann::ordered_json;

Written ReactionJson(const DeviceLowMemorySettings& reaction) {
    return {{"lowEndDevice", reaction.lowEndDevice}, {"limitAds", reaction.limitAds}};
}

// Works for both device types because Name is overloaded on their version enumerations. The
// battery threshold is written twice, in deviceHardware and in the entry, since reading requires
// both; the two are equal, so reading the text back gives the same value.
template <typename Device>
Written EntryJson(const Device& device) {
    const auto& hardware = device.deviceHardware;
    return {{"os", Name(device.os)},
            {"deviceHardware",
             {{"threshold_SystemMemory", hardware.threshold_SystemMemory},
              {"onLowMemorySettings", ReactionJson(hardware.onLowMemorySettings)},
              {"threshold_GraphicsMemory", hardware.threshold_GraphicsMemory},
              {"onlowGraphicsMemorySettings", ReactionJson(hardware.onlowGraphicsMemorySettings)},
              {"threshold_BatteryLevel", hardware.threshold_BatteryLevel},
              {"onLowBatterySettings", ReactionJson(hardware.onLowBatterySettings)}}},
            {"threshold_BatteryLevel", hardware.threshold_BatteryLevel}};
}

// The keys must match those in Control letter for letter, including the capitals of RewardedAd and
// RewardedInterstitialAd, or the text written here could not be read back.
Written ControlJson(const AdsControl& control) {
    return {{"banner", control.banner},
            {"adaptiveBanner", control.adaptiveBanner},
            {"native", control.native},
            {"staticAd", control.staticAd},
            {"interstitialAd", control.interstitialAd},
            {"RewardedAd", control.RewardedAd},
            {"RewardedInterstitialAd", control.RewardedInterstitialAd},
            {"appOpenAd", control.appOpenAd}};
}

}  // namespace

std::optional<DeviceSettings> ParseDeviceSettingsDocument(std::string_view text,
                                                          std::string* error) {
    // The caller may pass no error string. On success the string is left as it was, so the result,
    // not the text, tells whether parsing worked.
    auto fail = [error](std::string reason) -> std::optional<DeviceSettings> {
        if (error)
            *error = std::move(reason);
        return std::nullopt;
    };
    if (text.empty())
        return fail("the document is empty");
    std::string parseError;
    // Text that is not acceptable JSON ends here with the parser's own reason; faults in the
    // members are found afterwards, by Read.
    const auto document = ParseUntrustedJson(text, &parseError);
    if (!document)
        return fail("the document is " + parseError);
    try {
        // The settings are returned by value and hold copies of the strings and numbers they need,
        // so nothing in them refers to the parsed document once it is gone.
        return Read(*document);
    } catch (const Rejected& e) {
        return fail(e.what());
    }
}

// The ordered JSON type keeps members in the order they are written here, so equal settings give
// the same text. A value outside its enumeration is written as an empty name, which
// ParseDeviceSettingsDocument refuses.
std::string DeviceSettingsDocument(const DeviceSettings& settings) {
    // Starting from an explicit array makes a list without devices come out as [] and not null,
    // which Entries would reject.
    Written android = Written::array();
    for (const auto& device : settings.androidSettings)
        android.push_back(EntryJson(device));
    Written ios = Written::array();
    for (const auto& device : settings.iosSettings)
        ios.push_back(EntryJson(device));
    const Written document = {
        {"platform", Name(settings.platform)},
        {"androidSettings", android},
        {"iosSettings", ios},
        {"lowEndDeviceSettings", ControlJson(settings.lowEndDeviceSettings)},
        {"limitadsettings", ControlJson(settings.limitadsettings)},
        {"lowMemorySettings", ControlJson(settings.lowMemorySettings)},
    };
    return document.dump();
}

}  // namespace ads
