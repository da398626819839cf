#pragma once
// What the ad plugin loads by name from the application's resources: the templates
// "RemoteDeviceSettings" and "MainThreadDispatcher" and the document "WebsiteSettingsData" (the
// addresses the connectivity check pings; empty here, the app puts its own endpoint in).

namespace platform {
class Engine;
}

namespace ads {

void RegisterStartUpResources(platform::Engine& engine);

}  // namespace ads
