#pragma once
// The formats and modes every caller of the ad controller names. The numeric values are stored and
// compared as 32-bit integers; the AdType names are also sent as text in paid-ad analytics.

#include <cstdint>
#include <string>
#include <string_view>

namespace ads {

enum class AdType : std::int32_t {
    STATIC = 0,
    INTERSTITIAL = 1,
    REWARDED = 2,
    REWARDED_INTERSTITIAL = 3,
    OPEN_AD = 4,
};

enum class BannerAdTypes : std::int32_t { BANNER = 0, ADAPTIVE = 1, NATIVE = 2 };

enum class RewardsMethod : std::int32_t { PerFrame = 0, OnResume = 1, OnGaveReward = 2 };

enum class DeviceSetting : std::int32_t {
    NONE = 0,
    Device_8_1 = 1,
    Device_8_1_LoWMemory = 2,
    LowMemory = 3,
    LowGraphicMemory = 4,
    LowBattery = 5,
    TrimMemory = 6,
};

// The enumerator's own name ("REWARDED_INTERSTITIAL"); "" for a value outside the enumeration.
std::string_view Name(AdType type);
std::string_view Name(BannerAdTypes type);
std::string_view Name(DeviceSetting setting);
// Fields of these kinds read as the enumerator's name, or the number outside the enumeration.
std::string FieldText(AdType type);
std::string FieldText(BannerAdTypes type);
std::string FieldText(DeviceSetting setting);

}  // namespace ads
