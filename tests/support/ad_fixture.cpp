#include "tests/support/ad_fixture.hpp"

namespace testing_support {

namespace {
template <class T>
T& Add(platform::Engine& engine) {
    return engine.AddSystem<T>(engine);
}
}  // namespace

AdFixture::AdFixture()
    : cloud(Add<platform::AnalyticsService>(engine)),
      engineAnalytics(Add<platform::EngineAnalytics>(engine)),
      device(platform::DevicePlatform::Install(engine)),
      controllerObject(engine.CreateObject("AdController")),
      controller(controllerObject.AddBehaviour<ads::AdController>()),
      reporter(controllerObject.AddBehaviour<analytics::VexaAnalysisManager>()) {
    ads::AdConstants::RestoreInitialValues();
    controller.fbhandler = &reporter;
}

AdFixture::~AdFixture() {
    ads::AdConstants::RestoreInitialValues();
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
