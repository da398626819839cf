#pragma once
// Reads the device-settings document (JSON text from the scene or the remote configuration),
// matches the running device against its entries and marks the device low-end or limited through
// the ad switches, with the per-format switches the document gives for each case. Lives on the
// template "RemoteDeviceSettings" that the ad controller instantiates as its child.
//
// Everything here runs on the main thread and never throws.

#include <optional>
#include <string>
#include <string_view>

#include "ads/device_settings.hpp"
#include "platform/engine/behaviour.hpp"

namespace ads {

class DeviceSettingsManager : public platform::Behaviour {
  public:
    static constexpr const char* kTemplateName = "RemoteDeviceSettings";

    DeviceSettingsManager();

    // The settings of the last document read; empty until one was read whole.
    std::optional<DeviceSettings> deviceSettings;
    // The entries last checked; default entries (Any, zero thresholds, no reaction) until then.
    AndroidDevice currentAndroidDevice;
    IOSDevice currentIosDevice;

    // Reads the document and, when it is read whole, keeps its settings and runs CheckDevice. A
    // document that cannot be used is logged as an error and changes nothing: neither the kept
    // settings nor any ad switch.
    void GetJson(const std::string& json);
    // Matches the device against the kept settings and applies the reactions of every check that
    // fires, in entry order (a later reaction overwrites an earlier one). Without kept settings
    // or a device to ask, it logs a warning and does nothing.
    void CheckDevice();
    // Sets isLowEndDevice and limitAds from the reaction, then copies the low-end switches (when
    // low-end) and over them the limit switches (when limited) into the per-format switches.
    void SetAdsControl(const DeviceLowMemorySettings& reaction);
    // Copies lowMemorySettings into the per-format switches (the low-end and limit flags stay);
    // without kept settings it logs a warning and leaves the switches as they are.
    void ApplyLowMemorySettings();

    // The operating-system name the entry matches on; "" for Any or an unknown value.
    static std::string GetAndroidOSName(const AndroidDevice& entry);
    static std::string GetIOSOSName(const IOSDevice& entry);

    // Editing aids. SaveJson logs and returns the document of `settings`; GetJsonText reads a
    // document like GetJson but only logs its platform instead of checking the device.
    std::string SaveJson(const DeviceSettings& settings);
    void GetJsonText(const std::string& json);

  private:
    // Kept when the text is read whole; false (and an error line) otherwise.
    bool Read(const std::string& json);
    // The three checks of one entry against the device; whether any fired.
    bool RunChecks(const DeviceHardwareSettings& hardware, const std::string& name, bool inclusive);
    void DeviceReport(const std::string& text) const;
    void CopyIntoSwitches(const AdsControl& control) const;
};

}  // namespace ads
