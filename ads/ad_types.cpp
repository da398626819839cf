/*
 * Turns the ad enumerations into text, either as the bare enumerator name or as a field value for
 * display. The FieldText overloads share one template, which finds the matching Name overload by
 * the argument's type and falls back to the number when that name is empty.
 */
#include "ads/ad_types.hpp"

namespace ads {

std::string_view Name(AdType type) {
    switch (type) {
        case AdType::STATIC:
            return "STATIC";
        case AdType::INTERSTITIAL:
            return "INTERSTITIAL";
        case AdType::REWARDED:
            return "REWARDED";
        case AdType::REWARDED_INTERSTITIAL:
            return "REWARDED_INTERSTITIAL";
        case AdType::OPEN_AD:
            return "OPEN_AD";
    }
    // Reached only by a value cast from an integer outside the enumeration. The empty result is
    // what NameOrNumber tests for, so no enumerator may be given an empty name.
    return "";
}

std::string_view Name(BannerAdTypes type) {
    switch (type) {
        case BannerAdTypes::BANNER:
            return "BANNER";
        case BannerAdTypes::ADAPTIVE:
            return "ADAPTIVE";
        case BannerAdTypes::NATIVE:
            return "NATIVE";
    }
    return "";
}

std::string_view Name(DeviceSetting setting) {
    switch (setting) {
        case DeviceSetting::NONE:
            return "NONE";
        case DeviceSetting::Device_8_1:
            return "Device_8_1";
        case DeviceSetting::Device_8_1_LoWMemory:
            return "Device_8_1_LoWMemory";
        case DeviceSetting::LowMemory:
            return "LowMemory";
        case DeviceSetting::LowGraphicMemory:
            return "LowGraphicMemory";
        case DeviceSetting::LowBattery:
            return "LowBattery";
        case DeviceSetting::TrimMemory:
            return "TrimMemory";
    }
    return "";
}

namespace {

// AdType 3 reads "REWARDED_INTERSTITIAL", while a stored 7 has no name and reads "7".
template <class E>
std::string NameOrNumber(E value) {
    const std::string_view name = Name(value);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(value)) : std::string(name);
}

}  // namespace

std::string FieldText(AdType type) {
    return NameOrNumber(type);
}

std::string FieldText(BannerAdTypes type) {
    return NameOrNumber(type);
}

std::string FieldText(DeviceSetting setting) {
    return NameOrNumber(setting);
}

}  // namespace ads
