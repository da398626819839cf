#include "ads/device_settings_manager.hpp"

#include <nlohmann/json.hpp>

#include "platform/engine/json_text.hpp"

namespace ads {

void DeviceSettingsManager::GetJson(const std::string& json) {
    if (json.empty())
        return;
    const auto document = platform::ParseJsonTextOrDiscarded(json);
    if (document.is_discarded() || !document.is_object()) {
        LogError("Device settings document is not a JSON object: nothing applied");
        return;
    }
    LogInfo("DeviceSettingsManager.GetJson: applying device settings is not built yet");
}

}  // namespace ads
