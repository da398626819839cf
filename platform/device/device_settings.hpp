#pragma once
// What the game may ask about the phone it runs on: screen, memory, battery, operating system,
// connection, application version. A definition filled with plausible phone defaults, overridden
// key by key from the "device" section of a JSON configuration.
//
//     "device": {"platform": "iOS", "batteryLevel": 0.15, "safeArea": {"x": 88, "y": 0,
//                "width": 1744, "height": 1080}, "reachability": "carrier"}
//
// Keys: version, productName, platform ("Android" | "iOS"), operatingSystem, deviceModel,
// screenWidth, screenHeight, dpi, orientation ("portrait" | "portraitUpsideDown" |
// "landscapeLeft" | "landscapeRight" | "autoRotation"), safeArea {x, y, width, height},
// systemMemoryMB, graphicsMemoryMB, batteryLevel (0..1), batteryStatus ("unknown" | "charging" |
// "discharging" | "notCharging" | "full"), reachability ("notReachable" | "carrier" |
// "localAreaNetwork"), installedPackages (array of package names).

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>
#include "platform/engine/screen_orientation.hpp"

namespace platform {

enum class RuntimePlatform { Android, IOS };

enum class BatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

// A rectangle in screen pixels, origin at the bottom-left corner of the screen, y upwards.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const ScreenRect&) const = default;
};

// A "device" section that cannot be used. The message names the key ("device.batteryLevel") and
// says what was expected and what was found.
class DeviceSettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct DeviceSettings {
    // The application.
    std::string version = "1.0.0";
    std::string productName = "Checkpoint";
    RuntimePlatform platform = RuntimePlatform::Android;
    // Empty: the usual text of the platform ("Android OS 10 / API-29", "iPhone OS 15.0").
    std::string operatingSystem;
    // Empty: a generic model of the platform.
    std::string deviceModel;

    // The screen, in pixels, as the game is held.
    int screenWidth = 1920;
    int screenHeight = 1080;
    float dpi = 480.0f;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    // Empty: the whole screen is safe.
    std::optional<ScreenRect> safeArea;

    // Hardware.
    int systemMemoryMB = 4096;
    int graphicsMemoryMB = 1024;
    float batteryLevel = 0.8f;
    BatteryStatus batteryStatus = BatteryStatus::Discharging;

    // The connection the phone has when the network is on.
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;

    // Store package names of the applications installed beside the game.
    std::vector<std::string> installedPackages;

    // `base` with the keys present in `section` replaced. Throws DeviceSettingsError for a section
    // that is not an object, an unknown key, a value of the wrong type or out of range.
    static DeviceSettings FromJson(const nlohmann::json& section, DeviceSettings base);
    // The same over the defaults.
    static DeviceSettings FromJson(const nlohmann::json& section);

    // Throws DeviceSettingsError when a value is out of range (screen not positive, battery
    // outside 0..1, safe area outside the screen...).
    void Validate() const;
};

std::string_view PlatformName(RuntimePlatform platform);              // "Android", "iOS"
std::string_view OrientationName(ScreenOrientation orientation);      // "landscapeLeft"
std::string_view BatteryStatusName(BatteryStatus status);             // "discharging"
std::string_view ReachabilityName(NetworkReachability reachability);  // "carrier"

}  // namespace platform
