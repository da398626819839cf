#pragma once
// The device settings in their typed form: per platform and operating-system version, hardware
// thresholds with what to do when a device is below them, and per-format ad switches for
// low-end, limited and low-memory devices. Plain records; DeviceSettingsManager applies them.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ads {

enum class DeviceType : std::int32_t { Android = 0, Ios = 1 };

enum class AndroidOS : std::int32_t {
    Any = 0,
    Android_5_0 = 1,
    Android_5_1 = 2,
    Android_6_0 = 3,
    Android_7_0 = 4,
    Android_7_1 = 5,
    Android_8_0 = 6,
    Android_8_1 = 7,
    Android_9_0 = 8,
    Android_10 = 9,
    Android_11 = 10,
    Android_12 = 11,
};

enum class IOSOS : std::int32_t {
    Any = 0,
    IOS_11 = 1,
    IOS_12 = 2,
    IOS_13 = 3,
    IOS_14 = 4,
    IOS_15 = 5,
};

// What a check that fires does to the device.
struct DeviceLowMemorySettings {
    bool lowEndDevice = false;
    bool limitAds = false;
    bool operator==(const DeviceLowMemorySettings&) const = default;
};

struct DeviceHardwareSettings {
    int threshold_SystemMemory = 0;  // megabytes
    DeviceLowMemorySettings onLowMemorySettings;
    int threshold_GraphicsMemory = 0;  // megabytes
    DeviceLowMemorySettings onlowGraphicsMemorySettings;
    int threshold_BatteryLevel = 0;  // percent
    DeviceLowMemorySettings onLowBatterySettings;
    bool operator==(const DeviceHardwareSettings&) const = default;
};

// One switch per ad format, each copied into the AdConstants switch of that format.
struct AdsControl {
    bool banner = true;
    bool adaptiveBanner = true;
    bool native = true;
    bool staticAd = true;
    bool interstitialAd = true;
    bool RewardedAd = true;
    bool RewardedInterstitialAd = true;
    bool appOpenAd = true;
    bool operator==(const AdsControl&) const = default;
};

struct AndroidDevice {
    AndroidOS os = AndroidOS::Any;
    DeviceHardwareSettings deviceHardware;
    bool operator==(const AndroidDevice&) const = default;
};

struct IOSDevice {
    IOSOS os = IOSOS::Any;
    DeviceHardwareSettings deviceHardware;
    bool operator==(const IOSDevice&) const = default;
};

struct DeviceSettings {
    DeviceType platform = DeviceType::Android;
    std::vector<AndroidDevice> androidSettings;
    std::vector<IOSDevice> iosSettings;
    AdsControl lowEndDeviceSettings;
    AdsControl limitadsettings;
    AdsControl lowMemorySettings;
    bool operator==(const DeviceSettings&) const = default;
};

// Enumerator names as the document writes them ("Ios", "Android_9_0", "IOS_14"); "" for a value
// outside the enumeration.
std::string_view Name(DeviceType type);
std::string_view Name(AndroidOS os);
std::string_view Name(IOSOS os);
// The value of a name, exactly as written (case counts); nullopt for any other text.
std::optional<DeviceType> DeviceTypeNamed(std::string_view name);
std::optional<AndroidOS> AndroidOSNamed(std::string_view name);
std::optional<IOSOS> IOSOSNamed(std::string_view name);

// What the platform's operating-system description contains on that version ("Android OS 9.0",
// "iPhone OS 14"); "" for Any and for a value outside the enumeration.
std::string_view OSName(AndroidOS os);
std::string_view OSName(IOSOS os);

}  // namespace ads
