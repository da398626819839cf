// The --config document: parsed, laid over the defaults, and read by every service that reads a
// section of it. Any input must end in a config or a StartError, never a crash.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "app/app_config.hpp"
#include "app/ping_addresses.hpp"
#include "app/start_error.hpp"
#include "platform/device/device_settings.hpp"
#include "platform/services/ad_sdk_config.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/services/installed_packages.hpp"
#include "platform/services/remote_config_service.hpp"
#include "platform/services/review_service.hpp"

namespace {

template <class Read>
void Try(Read read) {
    try {
        read();
    } catch (const std::exception&) {
        // A refusal with a message is the sound outcome.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto config = app::AppConfig::FromText(text, "fuzz");
        const auto& document = config.Document();
        Try([&] { (void)platform::AdSdkConfig::FromJson(document); });
        Try([&] {
            auto settings = platform::DeviceSettings::FromJson(config.Section("device"));
            settings.Validate();
        });
        Try([&] { (void)platform::RemoteConfigSettings::FromConfig(document); });
        Try([&] { (void)platform::AnalyticsSettings::FromConfig(document, "analytics"); });
        Try([&] { (void)platform::ReviewSettings::FromConfig(document); });
        Try([&] { (void)platform::InstalledPackages::FromConfig(document); });
        Try([&] { (void)app::PingAddressesFromConfig(config.Section("network")); });
    } catch (const app::StartError&) {
    }
    return 0;
}
