#include "content/ad_controller_placement.hpp"

#include "ads/ad_controller.hpp"
#include "ads/ad_service_consent_controller.hpp"
#include "ads/garbage_memory_manager.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "content/ad_panels.hpp"
#include "content/remote_config_defaults.hpp"
#include "platform/device/device.hpp"
#include "platform/engine/engine.hpp"

namespace content {

ads::AdController& PlaceAdController(platform::Engine& engine) {
    auto& object = engine.CreateObject("AdController");
    auto& controller = object.AddBehaviour<ads::AdController>();
    auto& reporter = object.AddBehaviour<analytics::VexaAnalysisManager>();
    reporter.analyticsType = analytics::AnalyticsType::CLOUD;
    controller.fbhandler = &reporter;
    controller._consentController = &object.AddBehaviour<ads::AdServiceConsentController>();
    // The switches and the device settings come from the remote configuration; the shipped
    // document stands in when the fetch fails.
    controller.useRemoteConfig = true;
    controller.remoteConfigJsonVariablsName = kDeviceSettingsKey;
    const auto* device = engine.GetSystem<platform::Device>();
    controller.jsonDefaultValue =
        ShippedDeviceSettings(device ? device->Platform() : platform::RuntimePlatform::Android);
    AddAdsCounterPanel(controller);
    // Collections in small steps for the whole run, beside the controller that outlives scenes.
    object.AddBehaviour<ads::GarbageMemoryManager>();
    return controller;
}

}  // namespace content
