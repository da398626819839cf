/*
 * Adds the four device-facing systems to an engine and returns references to them; Device goes in
 * first because Application and HttpClient are constructed with it.
 */
#include "platform/device/device_platform.hpp"

#include <utility>

#include "platform/device/application.hpp"
#include "platform/device/device.hpp"
#include "platform/device/url_opener.hpp"
#include "platform/engine/engine.hpp"

namespace platform {

DevicePlatform DevicePlatform::Install(Engine& engine, DeviceSettings settings,
                                       HttpClientOptions http) {
    // Checked before the first AddSystem, so bad settings fail while the engine is still
    // unchanged.
    settings.Validate();
    auto& device = engine.AddSystem<Device>(std::move(settings));
    auto& application = engine.AddSystem<Application>(engine, device);
    auto& client = engine.AddSystem<HttpClient>(engine, device, std::move(http));
    auto& urls = engine.AddSystem<UrlOpener>(engine);
    return {device, application, client, urls};
}

}  // namespace platform
