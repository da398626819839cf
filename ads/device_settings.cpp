/*
 * Translates the enumerations of the device settings to and from text by table lookup. A row's
 * position is the enumerator's value, so both directions rest on the tables keeping the order of
 * the enumerations. Lookups by value check the range first, and lookups by name compare the whole
 * text.
 */
#include "ads/device_settings.hpp"

#include <array>
#include <utility>

namespace ads {

namespace {

// Each table is indexed by the enumerator's value.
constexpr std::array<std::string_view, 2> kDeviceTypes = {"Android", "Ios"};

// The first column is the name in the document, the second the text found in the system's
// description. A new version needs its row at the position of its value: Android_9_0 is 8 and sits
// in the ninth row.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kAndroid = {{
    {"Any", ""},
    {"Android_5_0", "Android OS 5.0"},
    {"Android_5_1", "Android OS 5.1"},
    {"Android_6_0", "Android OS 6.0"},
    {"Android_7_0", "Android OS 7.0"},
    {"Android_7_1", "Android OS 7.1"},
    {"Android_8_0", "Android OS 8.0"},
    {"Android_8_1", "Android OS 8.1"},
    {"Android_9_0", "Android OS 9.0"},
    {"Android_10", "Android OS 10"},
    {"Android_11", "Android OS 11"},
    {"Android_12", "Android OS 12"},
}};

constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kIos = {{
    {"Any", ""},
    {"IOS_11", "iPhone OS 11"},
    {"IOS_12", "iPhone OS 12"},
    {"IOS_13", "iPhone OS 13"},
    {"IOS_14", "iPhone OS 14"},
    {"IOS_15", "iPhone OS 15"},
}};

template <typename Enum, typename Table>
std::string_view Column(const Table& table, Enum value, bool osName) {
    const auto index = static_cast<std::size_t>(value);
    // A cast number may lie outside the enumeration: 12 for AndroidOS, one past the last row,
    // gives an empty text.
    if (static_cast<std::int32_t>(value) < 0 || index >= table.size())
        return "";
    return osName ? table[index].second : table[index].first;
}

template <typename Enum, typename Table>
std::optional<Enum> Find(const Table& table, std::string_view name) {
    // The row number found is the value: IOS_14 stands in row 4, counted from 0.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].first == name)
            return static_cast<Enum>(i);
    return std::nullopt;
}

}  // namespace

std::string_view Name(DeviceType type) {
    // A negative value becomes a huge index here, so one comparison covers both ends.
    const auto index = static_cast<std::size_t>(type);
    return index < kDeviceTypes.size() ? kDeviceTypes[index] : "";
}

std::string_view Name(AndroidOS os) {
    return Column(kAndroid, os, false);
}

std::string_view Name(IOSOS os) {
    return Column(kIos, os, false);
}

std::string_view OSName(AndroidOS os) {
    return Column(kAndroid, os, true);
}

std::string_view OSName(IOSOS os) {
    return Column(kIos, os, true);
}

std::optional<DeviceType> DeviceTypeNamed(std::string_view name) {
    for (std::size_t i = 0; i < kDeviceTypes.size(); ++i)
        if (kDeviceTypes[i] == name)
            return static_cast<DeviceType>(i);
    return std::nullopt;
}

std::optional<AndroidOS> AndroidOSNamed(std::string_view name) {
    return Find<AndroidOS>(kAndroid, name);
}

std::optional<IOSOS> IOSOSNamed(std::string_view name) {
    return Find<IOSOS>(kIos, name);
}

}  // namespace ads
