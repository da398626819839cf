/*
 * Turns a JSON object into checked DeviceSettings and gives enum values their configuration names.
 * FromJson lays the keys it finds over a base, reading each value through a helper that checks its
 * type, and then Validate checks ranges and how the safe area fits the screen. The name tables
 * serve reading, printing and the lists of choices in error messages. A refused key or value
 * throws DeviceSettingsError with the key's full path, so no half-read settings are returned.
 */
#include "platform/device/device_settings.hpp"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/message_text.hpp"

namespace platform {

namespace {

using json = nlohmann::json;

// Ties an enum value to its JSON spelling; ReadName searches the tables by name and NameOf by
// value. A new enumerator needs a row and a higher array count, or it cannot be configured and
// prints as "?". A count larger than the rows leaves an entry with an empty name.
template <class E>
struct NamedValue {
    std::string_view name;
    E value;
};

constexpr std::array<NamedValue<RuntimePlatform>, 2> kPlatforms{{
    {"Android", RuntimePlatform::Android},
    {"iOS", RuntimePlatform::IOS},
}};

constexpr std::array<NamedValue<ScreenOrientation>, 5> kOrientations{{
    {"portrait", ScreenOrientation::Portrait},
    {"portraitUpsideDown", ScreenOrientation::PortraitUpsideDown},
    {"landscapeLeft", ScreenOrientation::LandscapeLeft},
    {"landscapeRight", ScreenOrientation::LandscapeRight},
    {"autoRotation", ScreenOrientation::AutoRotation},
}};

constexpr std::array<NamedValue<BatteryStatus>, 5> kBatteryStatuses{{
    {"unknown", BatteryStatus::Unknown},
    {"charging", BatteryStatus::Charging},
    {"discharging", BatteryStatus::Discharging},
    {"notCharging", BatteryStatus::NotCharging},
    {"full", BatteryStatus::Full},
}};

constexpr std::array<NamedValue<NetworkReachability>, 3> kReachabilities{{
    {"notReachable", NetworkReachability::NotReachable},
    {"carrier", NetworkReachability::ReachableViaCarrierDataNetwork},
    {"localAreaNetwork", NetworkReachability::ReachableViaLocalAreaNetwork},
}};

template <class E, std::size_t N>
std::string_view NameOf(const std::array<NamedValue<E>, N>& table, E value) {
    for (const auto& entry : table)
        if (entry.value == value)
            return entry.name;
    return "?";
}

// For kPlatforms the result is "Android", "iOS", with the quotes included.
template <class E, std::size_t N>
std::string NameList(const std::array<NamedValue<E>, N>& table) {
    std::string out;
    for (const auto& entry : table) {
        if (!out.empty())
            out += ", ";
        out += '"';
        out += entry.name;
        out += '"';
    }
    return out;
}

// The found value as it appears in the document, shortened so that a huge value cannot flood the
// message.
std::string Shown(const json& value) {
    std::string text = value.dump();
    constexpr std::size_t kLimit = 60;
    // A text of exactly 60 bytes stays whole; a longer one becomes 60 bytes plus the three dots.
    if (text.size() > kLimit)
        text = text.substr(0, kLimit) + "...";
    return text;
}

// ReadName ends in this call without returning a value, which is valid only because the function
// never returns.
[[noreturn]] void Fail(std::string_view key, std::string_view expected, const json& found) {
    throw DeviceSettingsError("device settings: \"" + std::string(key) + "\" must be " +
                              std::string(expected) + ", got " + Shown(found));
}

// Used by Validate, which has only the stored number and not the JSON value. An int arrives as a
// double, so a screenWidth of 0 is reported as 0.0, and JSON has no NaN or infinity, so those are
// shown as null.
[[noreturn]] void FailRange(std::string_view key, std::string_view expected, double found) {
    throw DeviceSettingsError("device settings: \"" + std::string(key) + "\" must be " +
                              std::string(expected) + ", got " + json(found).dump());
}

std::string ReadText(const json& value, std::string_view key) {
    if (!value.is_string())
        Fail(key, "a text", value);
    return value.get<std::string>();
}

int ReadInt(const json& value, std::string_view key) {
    // True for signed and unsigned integers alike, but not for 3.0, which JSON holds as a
    // floating-point number.
    if (!value.is_number_integer())
        Fail(key, "an integer", value);
    // Unsigned values are compared before any signed conversion. Read as a signed 64-bit integer,
    // 18446744073709551615 would turn into -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            Fail(key, "an integer that fits in 32 bits", value);
        return static_cast<int>(u);
    }
    const auto i = value.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        Fail(key, "an integer that fits in 32 bits", value);
    return static_cast<int>(i);
}

// Integers are accepted too, so 480 reads as 480.0. Ranges are left to Validate.
float ReadNumber(const json& value, std::string_view key) {
    if (!value.is_number())
        Fail(key, "a number", value);
    return value.get<float>();
}

// The match is exact, including case: "ios" is refused for a platform. A value that is not a text
// gets the same list of choices as an unknown name.
template <class E, std::size_t N>
E ReadName(const json& value, std::string_view key, const std::array<NamedValue<E>, N>& table) {
    const std::string expected = "one of " + NameList(table);
    if (!value.is_string())
        Fail(key, expected, value);
    const auto text = value.get<std::string>();
    for (const auto& entry : table)
        if (entry.name == text)
            return entry.value;
    Fail(key, expected, value);
}

// All four members are required, and nothing is taken from an earlier rectangle. Whether it fits
// is not checked here, because the screen size may be set by another key of the same section.
ScreenRect ReadRect(const json& value, const std::string& key) {
    if (!value.is_object())
        Fail(key, "an object with x, y, width and height", value);
    ScreenRect rect;
    // Pairs each name with the field it fills, so one loop does the finding, the checking and the
    // storing.
    const std::pair<const char*, float*> members[] = {
        {"x", &rect.x}, {"y", &rect.y}, {"width", &rect.width}, {"height", &rect.height}};
    for (const auto& [name, field] : members) {
        const auto it = value.find(name);
        if (it == value.end())
            Fail(key + "." + name, "present", value);
        *field = ReadNumber(*it, key + "." + name);
    }
    // Runs after the required members, so a misspelt "width" is reported as a missing width, and
    // only a surplus member gets here.
    for (const auto& [member, unused] : value.items())
        if (member != "x" && member != "y" && member != "width" && member != "height")
            throw DeviceSettingsError("device settings: unknown key \"" + key + "." +
                                      EscapeForMessage(member, 40) +
                                      "\" (known: x, y, width, height)");
    return rect;
}

// The index goes into the key, so a bad third entry is reported as device.installedPackages[2].
// The list returned replaces the base's list and is not added to it.
std::vector<std::string> ReadTextList(const json& value, const std::string& key) {
    if (!value.is_array())
        Fail(key, "an array of texts", value);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < value.size(); ++i)
        out.push_back(ReadText(value[i], key + "[" + std::to_string(i) + "]"));
    return out;
}

// Serves only the error message. Keep it in step with the chain of names in FromJson.
constexpr std::string_view kKnownKeys =
    "version, productName, platform, operatingSystem, deviceModel, screenWidth, screenHeight, "
    "dpi, orientation, safeArea, systemMemoryMB, graphicsMemoryMB, batteryLevel, batteryStatus, "
    "reachability, installedPackages";

}  // namespace

DeviceSettings DeviceSettings::FromJson(const json& section, DeviceSettings base) {
    if (!section.is_object())
        Fail("device", "an object", section);
    DeviceSettings s = std::move(base);
    // A nlohmann::json object iterates in sorted key order, not in the order of the file, so with
    // several bad keys the alphabetically first is reported.
    for (const auto& [name, value] : section.items()) {
        const std::string key = "device." + name;
        if (name == "version") {
            s.version = ReadText(value, key);
        } else if (name == "productName") {
            s.productName = ReadText(value, key);
        } else if (name == "platform") {
            s.platform = ReadName(value, key, kPlatforms);
        } else if (name == "operatingSystem") {
            s.operatingSystem = ReadText(value, key);
        } else if (name == "deviceModel") {
            s.deviceModel = ReadText(value, key);
        } else if (name == "screenWidth") {
            s.screenWidth = ReadInt(value, key);
        } else if (name == "screenHeight") {
            s.screenHeight = ReadInt(value, key);
        } else if (name == "dpi") {
            s.dpi = ReadNumber(value, key);
        } else if (name == "orientation") {
            s.orientation = ReadName(value, key, kOrientations);
        } else if (name == "safeArea") {
            // An explicit null removes a safe area inherited from the base, while leaving the key
            // out keeps it.
            if (value.is_null())
                s.safeArea.reset();
            else
                s.safeArea = ReadRect(value, key);
        } else if (name == "systemMemoryMB") {
            s.systemMemoryMB = ReadInt(value, key);
        } else if (name == "graphicsMemoryMB") {
            s.graphicsMemoryMB = ReadInt(value, key);
        } else if (name == "batteryLevel") {
            s.batteryLevel = ReadNumber(value, key);
        } else if (name == "batteryStatus") {
            s.batteryStatus = ReadName(value, key, kBatteryStatuses);
        } else if (name == "reachability") {
            s.reachability = ReadName(value, key, kReachabilities);
        } else if (name == "installedPackages") {
            s.installedPackages = ReadTextList(value, key);
        } else {
            throw DeviceSettingsError("device settings: unknown key \"" +
                                      EscapeForMessage(key, 40) +
                                      "\" (known: " + std::string(kKnownKeys) + ")");
        }
    }
    // Checks the merged result, not just the keys given. A section that only sets screenWidth to
    // 1600 fails over a base whose safe area has x 88 and width 1744, since that area ends at
    // 1832.
    s.Validate();
    return s;
}

DeviceSettings DeviceSettings::FromJson(const json& section) {
    return FromJson(section, DeviceSettings{});
}

void DeviceSettings::Validate() const {
    if (screenWidth <= 0)
        FailRange("device.screenWidth", "positive", screenWidth);
    if (screenHeight <= 0)
        FailRange("device.screenHeight", "positive", screenHeight);
    // The finite test is needed for NaN, which compares false with 0 and would otherwise pass.
    if (!std::isfinite(dpi) || dpi <= 0.0f)
        FailRange("device.dpi", "positive", dpi);
    if (systemMemoryMB < 0)
        FailRange("device.systemMemoryMB", "0 or more", systemMemoryMB);
    if (graphicsMemoryMB < 0)
        FailRange("device.graphicsMemoryMB", "0 or more", graphicsMemoryMB);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    // Exactly 0 and 1 are accepted.
    if (!(batteryLevel >= 0.0f && batteryLevel <= 1.0f))
        FailRange("device.batteryLevel", "between 0 and 1", batteryLevel);
    if (safeArea) {
        const ScreenRect& r = *safeArea;
        const bool finite = std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
                            std::isfinite(r.height);
        // Touching the screen's edge is allowed, and so is a width or height of 0. The screen size
        // was found positive above, so the limits compared with here are meaningful.
        if (!finite || r.x < 0.0f || r.y < 0.0f || r.width < 0.0f || r.height < 0.0f ||
            r.x + r.width > static_cast<float>(screenWidth) ||
            r.y + r.height > static_cast<float>(screenHeight))
            throw DeviceSettingsError(
                "device settings: \"device.safeArea\" must lie within the " +
                std::to_string(screenWidth) + " x " + std::to_string(screenHeight) +
                " screen, got x=" + json(r.x).dump() + ", y=" + json(r.y).dump() +
                ", width=" + json(r.width).dump() + ", height=" + json(r.height).dump());
    }
}

// This and the three functions below return views of string literals, which stay valid for the
// whole run. For a value in its table, the text is the one ReadName accepts, so it can be written
// back to a configuration.
std::string_view PlatformName(RuntimePlatform platform) {
    return NameOf(kPlatforms, platform);
}
std::string_view OrientationName(ScreenOrientation orientation) {
    return NameOf(kOrientations, orientation);
}
std::string_view BatteryStatusName(BatteryStatus status) {
    return NameOf(kBatteryStatuses, status);
}
std::string_view ReachabilityName(NetworkReachability reachability) {
    return NameOf(kReachabilities, reachability);
}

}  // namespace platform
