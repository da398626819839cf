#pragma once
// The device-settings document: the JSON text that the scene ships and the remote configuration
// may replace. Its members, by exact key:
//
//   {"platform": "Android" | "Ios",
//    "androidSettings": [{"os": "Android_10", "threshold_BatteryLevel": 15,
//                         "deviceHardware": {"threshold_SystemMemory": 3072,
//                                            "onLowMemorySettings": {"lowEndDevice": true,
//                                                                    "limitAds": false},
//                                            "threshold_GraphicsMemory": 512,
//                                            "onlowGraphicsMemorySettings": {...},
//                                            "threshold_BatteryLevel": 20,
//                                            "onLowBatterySettings": {...}}}, ...],
//    "iosSettings": [{"os": "IOS_14", ...}, ...],
//    "lowEndDeviceSettings": {"banner": true, "adaptiveBanner": false, "native": false,
//                             "staticAd": false, "interstitialAd": true, "RewardedAd": true,
//                             "RewardedInterstitialAd": false, "appOpenAd": false},
//    "limitadsettings": {...}, "lowMemorySettings": {...}}
//
// Enumerations travel as their names. The entry's threshold_BatteryLevel replaces the one inside
// deviceHardware. Keys the document does not know are ignored.

#include <optional>
#include <string>
#include <string_view>

#include "ads/device_settings.hpp"

namespace ads {

// The document is untrusted: it is read whole or not at all. Text that is empty, not JSON, nested
// too deep, of the wrong types, missing a member, with an unknown platform or OS name, or with a
// threshold outside 0 to 2147483647 (battery: 0 to 100) gives nullopt and the reason in `error`,
// which names the member ("androidSettings[2].os: unknown Android version 'Android_13'").
// Never throws.
std::optional<DeviceSettings> ParseDeviceSettingsDocument(std::string_view text,
                                                          std::string* error);

// The document of `settings`, compact, with enumerations as names. Read back by the parser, it
// gives `settings` again.
std::string DeviceSettingsDocument(const DeviceSettings& settings);

}  // namespace ads
