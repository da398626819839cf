/*
 * Turns a device-settings document into ad switches. GetJson and GetJsonText pass the text through
 * Read into deviceSettings; CheckDevice then picks the entries that fit the device's operating
 * system and gives their thresholds to RunChecks. Each check that fires goes through SetAdsControl
 * to the global AdConstants switches and then sends a report. No step here puts the per-format
 * switches back to earlier values, so a reaction holds until another copy overwrites it.
 * ApplyLowMemorySettings is a separate path to the same switches and also needs a document to have
 * been read first.
 */
#include "ads/device_settings_manager.hpp"

#include <fmt/format.h>

#include "ads/ad_constants.hpp"
#include "ads/ad_controller.hpp"
#include "ads/device_settings_document.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "platform/device/device.hpp"
#include "platform/engine/engine.hpp"

#include "platform/engine/json_text.hpp"

namespace ads {

DeviceSettingsManager::DeviceSettingsManager() {
    RegisterOperation("CheckDevice", &DeviceSettingsManager::CheckDevice);
    RegisterOperation("ApplyLowMemorySettings", &DeviceSettingsManager::ApplyLowMemorySettings);
    RegisterOperation("GetJson", &DeviceSettingsManager::GetJson);
    RegisterOperation("GetJsonText", &DeviceSettingsManager::GetJsonText);
}

bool DeviceSettingsManager::Read(const std::string& json) {
    std::string error;
    auto settings = ParseDeviceSettingsDocument(json, &error);
    if (!settings) {
        LogError("Device settings document rejected (" + error + "); nothing applied");
        return false;
    }
    // The current entries are not reset here: they still hold copies from the previous document
    // until CheckDevice visits an entry of the new one.
    deviceSettings = std::move(*settings);
    return true;
}

void DeviceSettingsManager::GetJson(const std::string& json) {
    if (Read(json))
        CheckDevice();
}

// Although no check runs, the kept settings are replaced, so the next CheckDevice or
// ApplyLowMemorySettings works from this document.
void DeviceSettingsManager::GetJsonText(const std::string& json) {
    if (Read(json))
        LogInfo("Device settings are: " + std::string(Name(deviceSettings->platform)));
}

std::string DeviceSettingsManager::SaveJson(const DeviceSettings& settings) {
    std::string document = DeviceSettingsDocument(settings);
    LogInfo("Json String: " + document + "\n ============= Json Ends here ==============");
    return document;
}

std::string DeviceSettingsManager::GetAndroidOSName(const AndroidDevice& entry) {
    return std::string(OSName(entry.os));
}

std::string DeviceSettingsManager::GetIOSOSName(const IOSDevice& entry) {
    return std::string(OSName(entry.os));
}

void DeviceSettingsManager::CheckDevice() {
    if (!deviceSettings) {
        LogWarning(
            "DeviceSettingsManager.CheckDevice: no device settings were read; nothing checked");
        return;
    }
    const auto* device = GetEngine().GetSystem<platform::Device>();
    // RunChecks looks the device up again and dereferences it without a test, so it relies on this
    // return.
    if (!device) {
        LogWarning("DeviceSettingsManager.CheckDevice: no device to check in this run");
        return;
    }
    const std::string os = device->OperatingSystem();
    bool fired = false;
    if (deviceSettings->platform == DeviceType::Android) {
        // Android thresholds count as low when reached; an Any entry is only a fallback.
        for (const auto& entry : deviceSettings->androidSettings) {
            const std::string name = GetAndroidOSName(entry);
            // An Any entry has the name "", and find("") succeeds in every string, so without the
            // empty test it would match every device in this pass. The name may stand anywhere in
            // the system's text, and the loop does not stop at a match: several entries can apply,
            // the last one staying in currentAndroidDevice.
            if (name.empty() || os.find(name) == std::string::npos)
                continue;
            LogInfo("========== " + name + " Detected =============");
            currentAndroidDevice = entry;
            // RunChecks stands to the left of || so that it runs for every matching entry; the
            // other way round, one entry that fired would short-circuit the checks of those after
            // it.
            fired = RunChecks(entry.deviceHardware, name, true) || fired;
        }
        // What counts is a check that fired, not a name that matched: a device whose own entry
        // passed all three checks still goes through the Any entries.
        if (!fired)
            for (const auto& entry : deviceSettings->androidSettings) {
                if (entry.os != AndroidOS::Any)
                    continue;
                currentAndroidDevice = entry;
                RunChecks(entry.deviceHardware, "Any", true);
            }
    } else {
        // On iOS an Any entry applies to every device, and thresholds count only when undercut.
        for (const auto& entry : deviceSettings->iosSettings) {
            // This is "" for an Any entry, which is why Any is tested separately below: the
            // substring match refuses empty names.
            const std::string name = GetIOSOSName(entry);
            const bool visited =
                entry.os == IOSOS::Any || (!name.empty() && os.find(name) != std::string::npos);
            if (!visited)
                continue;
            LogInfo("========== " + name + " Detected =============");
            currentIosDevice = entry;
            fired = RunChecks(entry.deviceHardware, name, false) || fired;
        }
        if (!fired)
            for (const auto& entry : deviceSettings->iosSettings) {
                if (entry.os != IOSOS::Any)
                    continue;
                currentIosDevice = entry;
                RunChecks(entry.deviceHardware, "Any", false);
            }
    }
}

// Needs a device system to be present. The checks are independent, so up to three reactions are
// applied in the order memory, graphics, battery, and the last decides both flags. If memory
// reacts with lowEndDevice true and battery with false, isLowEndDevice ends false, while switches
// copied for the first reaction stay unless the second copies its own.
bool DeviceSettingsManager::RunChecks(const DeviceHardwareSettings& hardware,
                                      const std::string& name, bool inclusive) {
    const auto& device = *GetEngine().GetSystem<platform::Device>();
    // With a threshold of 3072, a device reporting 3072 is low when inclusive and not low
    // otherwise; 3071 is low either way.
    auto low = [inclusive](auto value, auto threshold) {
        return inclusive ? value <= threshold : value < threshold;
    };
    bool fired = false;
    const int memory = device.SystemMemoryMB();
    if (low(memory, hardware.threshold_SystemMemory)) {
        SetAdsControl(hardware.onLowMemorySettings);
        LogInfo("========== " + name + " Has low Ram than threshold =============");
        DeviceReport("LOW_RAM_OS_" + name + "_RAM_" + std::to_string(memory));
        fired = true;
    }
    const int graphics = device.GraphicsMemoryMB();
    if (low(graphics, hardware.threshold_GraphicsMemory)) {
        SetAdsControl(hardware.onlowGraphicsMemorySettings);
        LogInfo("========== " + name + " Has low Graphics than threshold =============");
        DeviceReport("LOW_GRAPHICS_OS_" + name + "_GRAPHICS_MEMORY_" + std::to_string(graphics));
        fired = true;
    }
    // The platform reports the level as a float fraction; the threshold is a percentage, so that
    // 20 means 0.20 or less, compared in the same precision.
    const float battery = device.BatteryLevel();
    // This test does not use `inclusive`, so reaching the threshold counts on both platforms.
    // Compared as double, a reported 0.2f is about 0.200000003 and would miss a threshold of 0.2.
    if (battery <= static_cast<float>(hardware.threshold_BatteryLevel) / 100.0f) {
        SetAdsControl(hardware.onLowBatterySettings);
        LogInfo("========== " + name + " Has low Battery than threshold =============");
        // The report carries the fraction, not the percentage: a level of 0.15 ends the text with
        // "_BATTERY_0.15".
        DeviceReport(fmt::format("LOW_BATTERY_OS_{}_BATTERY_{}", name, battery));
        fired = true;
    }
    return fired;
}

// The two flags are written even without kept settings; only the copies need them. A reaction with
// both flags false clears the flags but leaves the per-format switches as they were.
void DeviceSettingsManager::SetAdsControl(const DeviceLowMemorySettings& reaction) {
    AdConstants::isLowEndDevice = reaction.lowEndDevice;
    AdConstants::limitAds = reaction.limitAds;
    if (!deviceSettings)
        return;
    if (reaction.lowEndDevice)
        CopyIntoSwitches(deviceSettings->lowEndDeviceSettings);
    if (reaction.limitAds)
        CopyIntoSwitches(deviceSettings->limitadsettings);
}

// Until CheckDevice has visited an Android entry, the report names the default entry's system,
// Any.
void DeviceSettingsManager::ApplyLowMemorySettings() {
    if (!deviceSettings) {
        LogWarning(
            "DeviceSettingsManager.ApplyLowMemorySettings: no device settings were read; the ad "
            "switches stay as they are");
        return;
    }
    CopyIntoSwitches(deviceSettings->lowMemorySettings);
    // The Android entry names the report on every platform.
    DeviceReport("LOW_MEMORY_OS_" + std::string(Name(currentAndroidDevice.os)));
}

// Writes all eight per-format switches, so two copies never mix: the later one replaces the
// earlier one completely.
void DeviceSettingsManager::CopyIntoSwitches(const AdsControl& control) const {
    AdConstants::showBannerAd = control.banner;
    AdConstants::showAdaptiveBannerAd = control.adaptiveBanner;
    AdConstants::showNativeBannerAd = control.native;
    AdConstants::showStaticAd = control.staticAd;
    AdConstants::showInterstitialAd = control.interstitialAd;
    AdConstants::showRewardedAd = control.RewardedAd;
    AdConstants::showRewardedInterstitialAd = control.RewardedInterstitialAd;
    AdConstants::showAppOpenAd = control.appOpenAd;
}

// Without a live controller or its reporter the text is dropped silently. Callers set the switches
// first, so the reaction holds even when nothing is reported.
void DeviceSettingsManager::DeviceReport(const std::string& text) const {
    if (auto* controller = LiveAdController())
        if (auto* reporter = controller->fbhandler.Get())
            reporter->sendRemoteConfigDeviceAnalytics(text);
}

}  // namespace ads
