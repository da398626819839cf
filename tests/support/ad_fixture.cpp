/*
 * Builds the test world in the member initialiser list, which runs in the order the header
 * declares the members: analytics systems and device first, then the ad SDK with its start-up
 * resources, and last the object carrying the three behaviours. The constructor body then links
 * the behaviours by pointer. Static state of the ad classes is reset both before and after a test.
 */
#include "tests/support/ad_fixture.hpp"

#include "ads/start_up_resources.hpp"

#include <string>

#include "ads/device_settings_manager.hpp"
#include "ads/main_thread_dispatcher_behaviour.hpp"
#include "ads/website_settings.hpp"
#include "tests/support/quiet_device_settings.hpp"

namespace testing_support {

namespace {
template <class T>
T& Add(platform::Engine& engine) {
    return engine.AddSystem<T>(engine);
}

// The ad SDK, and the templates and (empty) address list the controller's start-up loads.
platform::AdSdk& AddStartUp(platform::Engine& engine) {
    ads::RegisterStartUpResources(engine);
    return engine.AddSystem<platform::AdSdk>(engine);
}
}  // namespace

AdFixture::AdFixture()
    : cloud(Add<platform::AnalyticsService>(engine)),
      engineAnalytics(Add<platform::EngineAnalytics>(engine)),
      device(platform::DevicePlatform::Install(engine)),
      sdk(AddStartUp(engine)),
      controllerObject(engine.CreateObject("AdController")),
      controller(controllerObject.AddBehaviour<ads::AdController>()),
      reporter(controllerObject.AddBehaviour<analytics::VexaAnalysisManager>()),
      consent(controllerObject.AddBehaviour<ads::AdServiceConsentController>()) {
    // These statics outlive a fixture, so values left by an earlier test in the same process would
    // otherwise leak into this one.
    ads::AdConstants::RestoreInitialValues();
    ads::AdController::_isInitialized.reset();
    controller.fbhandler = &reporter;
    controller.HandPaidEventsSwitchToReporter();
    controller._consentController = &consent;
    controller.jsonDefaultValue = kQuietDeviceSettings;
}

AdFixture::~AdFixture() {
    // Runs before the base class destroys the engine; whatever teardown hooks still write to these
    // statics is cleared by the next fixture's constructor.
    ads::AdConstants::RestoreInitialValues();
    ads::AdController::_isInitialized.reset();
}

std::vector<std::string> AdFixture::CloudNames() const {
    std::vector<std::string> names;
    for (const auto& event : cloud.Events())
        names.push_back(event.name);
    return names;
}

std::vector<std::string> AdFixture::EngineNames() const {
    std::vector<std::string> names;
    for (const auto& event : engineAnalytics.Events())
        names.push_back(event.name);
    return names;
}

}  // namespace testing_support
