/*
 * Registers the templates and the default settings document that other ad code asks for by name.
 * It has to run before the first connectivity check, which loads the website settings and may
 * spawn the dispatcher template.
 */
#include "ads/start_up_resources.hpp"

#include <string>

#include "ads/device_settings_manager.hpp"
#include "ads/main_thread_dispatcher_behaviour.hpp"
#include "ads/website_settings.hpp"
#include "platform/engine/engine.hpp"

namespace ads {

void RegisterStartUpResources(platform::Engine& engine) {
    auto& resources = engine.GetResources();
    // The function is a recipe: the object is built when the template is instantiated, not during
    // registration.
    resources.AddTemplate(DeviceSettingsManager::kTemplateName,
                          [](platform::Engine& e) -> platform::SceneObject& {
                              auto& object = e.CreateObject("RemoteDeviceSettings");
                              object.AddBehaviour<DeviceSettingsManager>();
                              return object;
                          });
    resources.AddTemplate(std::string(MainThreadDispatcherBehaviour::kTemplateName),
                          [](platform::Engine& e) -> platform::SceneObject& {
                              auto& object = e.CreateObject("MainThreadDispatcher");
                              object.AddBehaviour<MainThreadDispatcherBehaviour>();
                              return object;
                          });
    // Default-constructed settings are serialised here, so the document always matches the
    // defaults declared in WebsiteSettings.
    resources.AddDocument(std::string(WebsiteSettings::kResourceName),
                          WebsiteSettings{}.ToDocument());
}

}  // namespace ads
