#pragma once
// Puts every platform system into the run's engine, configured from the run's options and config
// document, in the order their frame phases must run: input first (key presses latch at the start
// of a frame), then the device, the world simulation, the interface and the outside services.

namespace platform {
class Engine;
}

namespace app {

class AppConfig;
struct AppOptions;

// Throws StartError when a config section is wrong; nothing of the run has started then.
void InstallPlatform(platform::Engine& engine, const AppOptions& options, const AppConfig& config);

}  // namespace app
