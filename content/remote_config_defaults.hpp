#pragma once
// The remote configuration the game is published with: the switches of every ad point and the
// device-settings document, as the remote configuration service serves them
// (content/data/remote_config.json), and the device-settings document the game itself ships for
// when the fetch fails (content/data/device_settings.json).

#include <string>

#include <nlohmann/json.hpp>

#include "platform/device/device_settings.hpp"

namespace content {

// The name of the remote value that holds the device-settings document.
inline constexpr const char* kDeviceSettingsKey = "Device_Settings_Json";

// The "remoteConfig" section of the run's configuration before a --config file is laid over it:
// {"fetch": "success", "values": {switch: bool, ..., "Device_Settings_Json": {document}}}.
nlohmann::json DefaultRemoteConfigSection();

// The shipped device-settings document as text, for the build of `platform`: its "platform"
// member names that system.
std::string ShippedDeviceSettings(platform::RuntimePlatform platform);

}  // namespace content
