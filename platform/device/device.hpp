#pragma once
// The phone as the game sees it: screen size, density, orientation and safe area; system and
// graphics memory; battery; operating system and model; installed packages; network
// reachability; the screen's sleep time-out. Every value comes from DeviceSettings and can be
// changed while the game runs (tests, the console, a config file).
//
// Registered with the engine as a system: `engine.GetSystem<platform::Device>()`.
// Main thread only, except Reachability(), IsReachable() and IsOnline(), which any thread may read.

#include <atomic>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/device/device_settings.hpp"
#include "platform/engine/engine_system.hpp"

namespace platform {

class Device : public EngineSystem {
  public:
    // Sleep time-outs with a meaning of their own; any other value is seconds.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleepSetting = -2;

    // Throws DeviceSettingsError when `settings` does not validate.
    explicit Device(DeviceSettings settings = {});

    // As configured; the live network state is Reachability(), not Settings().reachability.
    const DeviceSettings& Settings() const { return settings_; }
    // Replaces every setting; reachability follows the new settings. Throws DeviceSettingsError
    // and keeps the old settings when the new ones do not validate.
    void Apply(DeviceSettings settings);
    // Overrides the keys present in `section` (a "device" section) over the current settings.
    // Throws DeviceSettingsError, keeping the current settings, on a bad section.
    void ApplyJson(const nlohmann::json& section);

    // --- Screen ---------------------------------------------------------------------------------
    int ScreenWidth() const { return settings_.screenWidth; }
    int ScreenHeight() const { return settings_.screenHeight; }
    float Dpi() const { return settings_.dpi; }
    // Density-independent pixels to pixels: dp x dpi / 160.
    float DpToPixels(float dp) const { return dp * settings_.dpi / 160.0f; }
    ScreenOrientation Orientation() const { return settings_.orientation; }
    // The part of the screen not covered by cut-outs and rounded corners (bottom-left origin);
    // the whole screen unless the settings give one.
    ScreenRect SafeArea() const;
    int SleepTimeout() const { return sleepTimeout_; }
    void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }

    // --- Hardware and system --------------------------------------------------------------------
    int SystemMemoryMB() const { return settings_.systemMemoryMB; }
    int GraphicsMemoryMB() const { return settings_.graphicsMemoryMB; }
    // 0 (empty) to 1 (full).
    float BatteryLevel() const { return settings_.batteryLevel; }
    BatteryStatus GetBatteryStatus() const { return settings_.batteryStatus; }
    RuntimePlatform Platform() const { return settings_.platform; }
    // "Android OS 10 / API-29", "iPhone OS 15.0": what version checks search for names in.
    std::string OperatingSystem() const;
    std::string DeviceModel() const;
    // Exact match on the store package name.
    bool IsPackageInstalled(std::string_view packageName) const;

    // --- Network reachability -------------------------------------------------------------------
    NetworkReachability Reachability() const { return reachability_.load(); }
    bool IsReachable() const { return Reachability() != NetworkReachability::NotReachable; }
    // Sets the reachability. A reachable kind is remembered as the connection SetOnline(true)
    // brings back.
    void SetReachability(NetworkReachability reachability);
    // Off: not reachable, and every HTTP request fails at once. On: the remembered connection
    // (the settings' reachability, or the last reachable kind set).
    void SetOnline(bool online);
    bool IsOnline() const { return IsReachable(); }

  private:
    DeviceSettings settings_;
    std::atomic<NetworkReachability> reachability_;
    NetworkReachability connection_;
    int sleepTimeout_ = kSystemSleepSetting;
};

}  // namespace platform
