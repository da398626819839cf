#pragma once
// What the ad plugin loads by name from the application's resources: the templates
// "RemoteDeviceSettings" and "MainThreadDispatcher" and the document "WebsiteSettingsData" (the
// addresses the connectivity check pings; empty here, the app puts its own endpoint in). Also the
// ad controller's scene object as the scenes that start the game place it.

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace content {

void RegisterAdResources(platform::Engine& engine);

// "AdController": the controller, its analytics reporter (fbhandler) and its consent controller
// (_consentController) side by side. Call from a scene builder.
platform::SceneObject& BuildAdController(platform::Engine& engine);

}  // namespace content
