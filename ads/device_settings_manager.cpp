#include "ads/device_settings_manager.hpp"

#include <nlohmann/json.hpp>

namespace ads {

void DeviceSettingsManager::GetJson(const std::string& json) {
    if (json.empty())
        return;
    // The false argument turns off exceptions: malformed text yields a discarded value, while text
    // like [1] parses but fails the object test below.
    const auto document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        LogError("Device settings document is not a JSON object: nothing applied");
        return;
    }
    LogInfo("DeviceSettingsManager.GetJson: applying device settings is not built yet");
}

}  // namespace ads
