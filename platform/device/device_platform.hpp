#pragma once
// Puts the device-facing systems into an engine in one call, in the order they depend on each
// other: Device, Application, HttpClient, UrlOpener. Each is then found with
// `engine.GetSystem<T>()`; the references returned stay valid as long as the engine.

#include "platform/device/device_settings.hpp"
#include "platform/device/http_client.hpp"

namespace platform {

class Application;
class Device;
class Engine;
class UrlOpener;

struct DevicePlatform {
    Device& device;
    Application& application;
    HttpClient& http;
    UrlOpener& urls;

    // Throws DeviceSettingsError when `settings` does not validate (and then adds nothing).
    static DevicePlatform Install(Engine& engine, DeviceSettings settings = {},
                                  HttpClientOptions http = {});
};

}  // namespace platform
