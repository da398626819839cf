// Feeds arbitrary bytes to the readers of the device-settings document and of remote values, the
// two kinds of text the game takes from the remote configuration service. Any crash, sanitizer
// report or broken round trip is a finding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "ads/device_settings_document.hpp"
#include "ads/untrusted_json.hpp"
#include "platform/services/remote_value.hpp"

namespace {

void ReadEveryWay(const platform::RemoteValue& value) {
    [[maybe_unused]] const bool on = value.AsBool();
    [[maybe_unused]] const double number = value.AsNumber();
    [[maybe_unused]] const std::string text = value.AsText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::string error;
    if (const auto settings = ads::ParseDeviceSettingsDocument(text, &error)) {
        // What was read whole writes back to a document that reads the same.
        const auto again =
            ads::ParseDeviceSettingsDocument(ads::DeviceSettingsDocument(*settings), &error);
        if (!again || *again != *settings)
            __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();  // a refusal always says why
    }

    // The same bytes as the service may serve them: as text, and as the JSON value they spell.
    ReadEveryWay(platform::RemoteValue(nlohmann::ordered_json(std::string(text)),
                                       platform::RemoteValueSource::Remote));
    if (const auto json = ads::ParseUntrustedJson(text, nullptr))
        ReadEveryWay(platform::RemoteValue(nlohmann::ordered_json::parse(json->dump()),
                                           platform::RemoteValueSource::Remote));
    return 0;
}
