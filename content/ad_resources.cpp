/*
 * Gives the engine's resources two object templates and one document, so that ad code can later
 * ask for them by name. Each template is a function that makes one object carrying a single
 * behaviour. The functions capture nothing and build in the engine passed to them, not the one
 * that registered them.
 */
#include "content/ad_resources.hpp"

#include <string>

#include "ads/device_settings_manager.hpp"
#include "ads/main_thread_dispatcher_behaviour.hpp"
#include "ads/website_settings.hpp"
#include "platform/engine/engine.hpp"

namespace content {

void RegisterAdResources(platform::Engine& engine) {
    auto& resources = engine.GetResources();
    resources.AddTemplate(ads::DeviceSettingsManager::kTemplateName,
                          [](platform::Engine& e) -> platform::SceneObject& {
                              auto& object = e.CreateObject("RemoteDeviceSettings");
                              object.AddBehaviour<ads::DeviceSettingsManager>();
                              return object;
                          });
    resources.AddTemplate(std::string(ads::MainThreadDispatcherBehaviour::kTemplateName),
                          [](platform::Engine& e) -> platform::SceneObject& {
                              auto& object = e.CreateObject("MainThreadDispatcher");
                              object.AddBehaviour<ads::MainThreadDispatcherBehaviour>();
                              return object;
                          });
    resources.AddDocument(std::string(ads::WebsiteSettings::kResourceName),
                          ads::WebsiteSettings{}.ToDocument());
}

}  // namespace content
